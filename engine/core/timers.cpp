/*
 * Keeps timers in a list and fires them from update(), which sets the clock, collects what is due,
 * runs the callbacks and then drops the timers that are done. Cancelling only sets a flag, so a
 * cancelled timer stays in the list until the next update. Delays count from now_, the time last
 * given to update() or setNow().
 */
#include "engine/core/timers.h"

#include <algorithm>

#include "engine/core/frame_clock.h"

namespace eng {

namespace {
constexpr double kEpsilon = 1e-6;  // frame times are sums of 1000/60; keep 100 ms equal to 100 ms
}

TimerHandle TimerService::performWithDelay(double delayMs, std::function<void(const TimerEvent&)> fn, int iterations,
                                           std::string tag) {
  auto t = std::make_shared<Timer>();
  t->delay_ = std::max(0.0, delayMs);
  t->due_ = now_ + t->delay_;
  t->iterations_ = iterations;
  t->tag_ = std::move(tag);
  t->fn_ = std::move(fn);
  t->order_ = nextOrder_++;
  timers_.push_back(t);
  return t;
}

void TimerService::cancel(const TimerHandle& t) {
  if (t) t->cancelled_ = true;
}

void TimerService::cancelTag(const std::string& tag) {
  for (auto& t : timers_)
    if (t->active() && t->tag_ == tag) t->cancelled_ = true;
}

void TimerService::cancelAll() {
  for (auto& t : timers_) t->cancelled_ = true;
}

void TimerService::pause(const TimerHandle& t) {
  if (!t || !t->active() || t->paused_) return;
  t->paused_ = true;
  // Saves the time left so that the pause does not use it up: due at 900 and paused at 700 leaves
  // 200, and resuming at 1000 makes it due at 1200.
  t->remaining_ = std::max(0.0, t->due_ - now_);
}

void TimerService::resume(const TimerHandle& t) {
  if (!t || !t->paused_) return;
  t->paused_ = false;
  t->due_ = now_ + t->remaining_;
}

std::size_t TimerService::update(double now) {
  now_ = now;
  // Collected before any callback runs, because a callback may add to timers_ while it would be
  // iterated. A timer started there waits for a later update, even with a delay of 0.
  std::vector<TimerHandle> due;
  for (auto& t : timers_)
    if (t->active() && !t->paused_ && t->due_ <= now + kEpsilon) due.push_back(t);
  // Equal due times fall back to creation order, which std::sort alone would not keep.
  std::sort(due.begin(), due.end(), [](const TimerHandle& a, const TimerHandle& b) {
    return a->due_ != b->due_ ? a->due_ < b->due_ : a->order_ < b->order_;
  });
  for (auto& t : due) {
    if (!t->active()) continue;  // cancelled by an earlier callback
    ++t->count_;
    bool last = t->iterations_ > 0 && t->count_ >= t->iterations_;
    if (last) t->expired_ = true;
    else t->due_ += t->delay_ > 0 ? t->delay_ : kFrameMs;
    TimerEvent e{t->count_, now};
    auto fn = t->fn_;  // the callback may cancel its own timer
    call([&] { fn(e); });
  }
  std::erase_if(timers_, [](const TimerHandle& t) { return !t->active(); });
  return due.size();
}

std::optional<double> TimerService::nextDue() const {
  std::optional<double> next;
  for (const auto& t : timers_)
    if (t->active() && !t->paused_ && (!next || t->due_ < *next)) next = t->due_;
  return next;
}

std::size_t TimerService::activeCount() const {
  return std::count_if(timers_.begin(), timers_.end(), [](const TimerHandle& t) { return t->active(); });
}

void TimerService::call(const std::function<void()>& fn) { callReportingTo(errorSink_, fn); }

}  // namespace eng
