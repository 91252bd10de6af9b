#pragma once
// The app's record of every timer it starts, so that a screen being left can cancel all of
// them (or those of one tag) in one call. Screens start timers here, not on the raw service.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/timers.h"

namespace plenwick::tamberlo {

class TimerRegistry {
 public:
  explicit TimerRegistry(eng::TimerService& service) : service_(service) {}

  // Starts a timer on the service (as TimerService::performWithDelay) and records its handle.
  eng::TimerHandle performWithDelay(double delayMs, std::function<void(const eng::TimerEvent&)> fn,
                                    int iterations = 1, std::string tag = {});

  // Cancels every recorded timer that has not expired, repeating ones included, and
  // forgets them all.
  void cancel();
  // Cancels the recorded, unexpired timers with this tag; forgets them and every expired one.
  void cancel(const std::string& tag);
  // Cancels one timer. Its handle stays recorded until one of the other forms prunes it.
  void cancel(const eng::TimerHandle& handle);

  const std::vector<eng::TimerHandle>& recorded() const { return recorded_; }

 private:
  eng::TimerService& service_;
  std::vector<eng::TimerHandle> recorded_;
};

}  // namespace plenwick::tamberlo
