#pragma once
// SIGTERM, SIGINT, SIGHUP, SIGQUIT and SIGPIPE end a run cleanly: the handler only records the
// signal, and every loop of the engine that waits or repeats (frames, waits, taps, settle,
// command input, writing answers, encoding a screenshot) sees it as a quit, so the app hears
// "quitting" (and writes its pending save) at once.
#include <streambuf>

namespace eng {

// Installs the handlers (without SA_RESTART, so a blocking read of commands or write of answers
// returns at once). A write past a file-size limit fails instead of ending the process.
void installStopSignals();
// The signal that asked the run to stop, or 0.
int stopSignal();

// Output to a file descriptor (standard output) that gives up, rather than wait, once a stop
// signal has come or the reader has gone: a run whose answers nobody reads still ends at once.
class StopAwareOutput : public std::streambuf {
 public:
  explicit StopAwareOutput(int fd) : fd_(fd) {}
  ~StopAwareOutput() override { sync(); }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool writeAll(const char* s, std::streamsize n);
  int fd_;
  bool broken_ = false;
  char buffer_[4096];
  std::streamsize used_ = 0;
};

}  // namespace eng
