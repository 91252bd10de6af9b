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
  // Handles of timers that fired for the last time are forgotten now and then, so a long
  // game does not hold every timer it ever started.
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
  void pruneExpired();

  static constexpr std::size_t kFirstPrune = 64;  // recorded handles before the first prune
  std::vector<eng::TimerHandle> recorded_;
  std::size_t pruneAt_ = kFirstPrune;  // doubles with what stays, so pruning costs O(1) a start
};

}  // namespace plenwick::tamberlo
