#pragma once
// One-shot and repeating timers on the app clock, with optional tags.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/error_sink.h"

namespace eng {

struct TimerEvent {
  int count = 0;       // how many times the timer has fired, this one included
  double time = 0;     // ms on the app clock
};

class Timer {
 public:
  const std::string& tag() const { return tag_; }
  bool expired() const { return expired_; }      // fired for the last time
  bool cancelled() const { return cancelled_; }
  bool active() const { return !expired_ && !cancelled_; }
  int count() const { return count_; }

 private:
  friend class TimerService;
  double delay_ = 0, due_ = 0;
  int iterations_ = 1;  // 0 or less: forever
  int count_ = 0;
  std::string tag_;
  std::function<void(const TimerEvent&)> fn_;
  bool expired_ = false, cancelled_ = false, paused_ = false;
  double remaining_ = 0;
  unsigned long long order_ = 0;
};

using TimerHandle = std::shared_ptr<Timer>;

class TimerService {
 public:
  // Starts a timer that fires `iterations` times (0 or less: until cancelled), `delayMs` apart.
  TimerHandle performWithDelay(double delayMs, std::function<void(const TimerEvent&)> fn, int iterations = 1,
                               std::string tag = {});
  void cancel(const TimerHandle& t);
  // Cancels every active timer with this tag.
  void cancelTag(const std::string& tag);
  void cancelAll();
  void pause(const TimerHandle& t);
  void resume(const TimerHandle& t);
  // Fires every timer that is due at `now`, each at most once, in due order; returns how many fired.
  std::size_t update(double now);
  std::size_t activeCount() const;
  // When the next running timer is due (ms on the app clock); none when no timer runs.
  std::optional<double> nextDue() const;
  void setNow(double now) { now_ = now; }
  // Receives exceptions escaping callbacks, so one failing callback does not stop the others.
  void setErrorSink(ErrorSink sink) { errorSink_ = std::move(sink); }

 private:
  std::vector<TimerHandle> timers_;
  double now_ = 0;
  ErrorSink errorSink_;
  void call(const std::function<void()>& fn);
  unsigned long long nextOrder_ = 0;
};

}  // namespace eng
