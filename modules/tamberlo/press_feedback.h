#pragma once
// The press animation of every button and the delayed "completed" touch that runs the
// button's action once the animation is over.
#include "engine/core/display.h"
#include "engine/core/tweens.h"
#include "modules/tamberlo/timer_registry.h"

namespace plenwick::tamberlo {

struct PushParams {
  double delay = 0;         // ms before each phase
  double time = 150;        // ms per phase
  double range = 0.1;       // how far the scale dips
  bool disableHue = false;  // no hue flash
  double side = 1;          // sign of the x scale (-1 for mirrored art)
};

inline constexpr const char* kPushTargetMissing = "For transitions display object is expected";

class PressFeedback {
 public:
  PressFeedback(eng::TweenService& tweens, TimerRegistry& timers) : tweens_(tweens), timers_(timers) {}

  // Dips the target's scale (and flashes the hue of a group's first child, or of the target)
  // and springs it back, `time` ms each way, easing out-quartic. After 2 × `time` ms the
  // target's touch handler, and the first child's handler when the target is a group, receive
  // a "completed" touch with the object unlocked, unless the object was removed meanwhile.
  // Returns the first scale tween. A missing target is a broken contract (kPushTargetMissing).
  eng::TweenHandle push(const eng::ObjectPtr& target, const PushParams& params = {});

 private:
  // After `ms`, unless `object` (or `holder`, when given) was removed: unlock `object` and
  // hand its first touch handler a "completed" touch.
  void scheduleCompletion(const eng::ObjectPtr& object, const eng::ObjectPtr& holder, double ms);

  eng::TweenService& tweens_;
  TimerRegistry& timers_;
};

}  // namespace plenwick::tamberlo
