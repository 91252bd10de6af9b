/*
 * Lets the automation wait in real time for network requests, delivering their answers on the
 * calling thread.
 */
#include "engine/core/platform.h"

#include <chrono>
#include <thread>

#include "engine/core/stop_signal.h"

namespace eng {

bool Platform::settle(double maxMs) {
  if (!network_.inFlight) return false;
  using clock = std::chrono::steady_clock;
  auto end = clock::now() + std::chrono::duration<double, std::milli>(maxMs);
  while (network_.inFlight() > 0 && clock::now() < end && !stopSignal()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    deliverNetworkAnswers();
  }
  // Catches answers that finished since the last poll, also after a timeout or stop signal; true
  // therefore does not promise that nothing is in flight.
  deliverNetworkAnswers();
  return true;
}

}  // namespace eng
