#include "engine/core/stop_signal.h"

#include <csignal>

namespace eng {

namespace {
volatile std::sig_atomic_t received = 0;

void recordStopSignal(int signal) { received = signal; }
}  // namespace

void installStopSignals() {
  struct sigaction action {};
  action.sa_handler = recordStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a read waiting for the next command ends
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int stopSignal() { return received; }

}  // namespace eng
