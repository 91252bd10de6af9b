#include "engine/core/stop_signal.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace eng {

namespace {
volatile std::sig_atomic_t received = 0;

void recordStopSignal(int signal) {
  if (!received) received = signal;
}
}  // namespace

void installStopSignals() {
  struct sigaction action {};
  action.sa_handler = recordStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a read waiting for the next command ends
  // SIGPIPE: the reader of the answers has gone, so the run has nobody left to answer.
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE}) sigaction(signal, &action, nullptr);
  std::signal(SIGXFSZ, SIG_IGN);
}

int stopSignal() { return received; }

bool StopAwareOutput::writeAll(const char* s, std::streamsize n) {
  while (n > 0 && !broken_) {
    // A stop signal ends the writing even where it cut a write short rather than failing it.
    if (stopSignal()) {
      broken_ = true;
      break;
    }
    const ssize_t done = ::write(fd_, s, static_cast<std::size_t>(n));
    if (done > 0) {
      s += done;
      n -= done;
    } else if (done < 0 && errno == EINTR) {
      continue;
    } else {
      broken_ = true;  // the reader has gone: nothing more is written
    }
  }
  return !broken_;
}

int StopAwareOutput::sync() {
  const bool ok = writeAll(buffer_, used_);
  used_ = 0;
  return ok ? 0 : -1;
}

StopAwareOutput::int_type StopAwareOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return sync() == 0 ? traits_type::not_eof(c) : c;
  if (used_ == sizeof buffer_ && sync() != 0) return traits_type::eof();
  buffer_[used_++] = traits_type::to_char_type(c);
  return c;
}

std::streamsize StopAwareOutput::xsputn(const char* s, std::streamsize n) {
  if (used_ + n <= static_cast<std::streamsize>(sizeof buffer_)) {
    std::memcpy(buffer_ + used_, s, static_cast<std::size_t>(n));
    used_ += n;
    return n;
  }
  if (sync() != 0 || !writeAll(s, n)) return 0;
  return n;
}

}  // namespace eng
