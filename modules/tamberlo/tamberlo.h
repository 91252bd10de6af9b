#pragma once
// The utility library as one object, made once at start-up before any screen: display
// constructors, screen layouts with their event dispatcher, the press feedback and the
// app-wide timer registry. It forwards the device's orientation changes to the dispatcher
// as "orientationChanged". Make it after the runtime and drop it before the runtime.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/runtime.h"
#include "modules/tamberlo/display_factory.h"
#include "modules/tamberlo/layouts.h"
#include "modules/tamberlo/press_feedback.h"
#include "modules/tamberlo/text_breaker.h"
#include "modules/tamberlo/timer_registry.h"

namespace plenwick::tamberlo {

class Tamberlo {
 public:
  // `random` draws the ranged times of animated layout changes.
  Tamberlo(eng::Runtime& runtime, RandomInt random);
  ~Tamberlo();
  Tamberlo(const Tamberlo&) = delete;
  Tamberlo& operator=(const Tamberlo&) = delete;

  Display& display() { return display_; }
  Layouts& layouts() { return layouts_; }
  TimerRegistry& timers() { return timers_; }
  // "setLayout", "changeLayout" (field `layoutName`) and "orientationChanged" (field `type`).
  eng::EventDispatcher& tamberloEventDispatcher() { return dispatcher_; }

  eng::TweenHandle push(const eng::ObjectPtr& target, const PushParams& params = {}) {
    return press_.push(target, params);
  }
  std::vector<std::shared_ptr<eng::Text>> textBreaker(std::string_view text, eng::Group& group,
                                                      const TextBreakerParams& params, const Replaces& replaces = {}) {
    return tamberlo::textBreaker(display_, text, group, params, replaces);
  }

 private:
  eng::Runtime& runtime_;
  eng::EventDispatcher dispatcher_;
  TimerRegistry timers_;
  Layouts layouts_;
  Display display_;
  PressFeedback press_;
  int orientationListener_ = 0;
};

// A RandomInt over a seeded engine, for the app; tests pass their own.
RandomInt seededRandom(unsigned seed);

}  // namespace plenwick::tamberlo
