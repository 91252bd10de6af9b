/*
 * Keeps a list of timer handles beside the service that runs them. Starting a timer adds its
 * handle; expired ones leave in occasional prunes or when a cancel by tag or of everything passes
 * over the list.
 */
#include "modules/tamberlo/timer_registry.h"

#include <algorithm>

namespace plenwick::tamberlo {

eng::TimerHandle TimerRegistry::performWithDelay(double delayMs, std::function<void(const eng::TimerEvent&)> fn,
                                                 int iterations, std::string tag) {
  eng::TimerHandle handle = service_.performWithDelay(delayMs, std::move(fn), iterations, std::move(tag));
  if (handle) recorded_.push_back(handle);
  if (recorded_.size() >= pruneAt_) pruneExpired();
  return handle;
}

void TimerRegistry::pruneExpired() {
  std::erase_if(recorded_, [](const eng::TimerHandle& t) { return t->expired(); });
  // If 50 of 64 handles stay, the next prune waits for 100; if 10 stay, it comes at 64 again.
  pruneAt_ = std::max(kFirstPrune, 2 * recorded_.size());
}

void TimerRegistry::cancel() {
  for (const auto& t : recorded_)
    if (!t->expired()) service_.cancel(t);
  recorded_.clear();
}

void TimerRegistry::cancel(const std::string& tag) {
  std::erase_if(recorded_, [&](const eng::TimerHandle& t) {
    if (t->expired()) return true;
    if (t->tag() != tag) return false;
    service_.cancel(t);
    return true;
  });
}

void TimerRegistry::cancel(const eng::TimerHandle& handle) {
  if (handle) service_.cancel(handle);
}

}  // namespace plenwick::tamberlo
