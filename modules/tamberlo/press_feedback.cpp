#include "modules/tamberlo/press_feedback.h"

#include <functional>
#include <memory>

#include "base/contract.h"
#include "engine/core/events.h"
#include "modules/tamberlo/object_extras.h"

namespace plenwick::tamberlo {

namespace {

constexpr double kHueDegrees = 10;

// Whose fill flashes: a group's first child (the button's image), else the target itself
// when it has a fill.
eng::ObjectPtr hueObjectOf(const eng::ObjectPtr& target) {
  if (target->isGroup()) {
    auto* group = static_cast<eng::Group*>(target.get());
    return group->numChildren() > 0 ? group->child(0) : nullptr;
  }
  return target->hasFill ? target : nullptr;
}

// One phase: the hue to `hueAngle` and the scales to `factor` times the resting ones.
eng::TweenHandle runPhase(eng::TweenService& tweens, const eng::ObjectPtr& target, const eng::ObjectPtr& hueObject,
                          const PushParams& params, double factor, double hueAngle, double restX, double restY,
                          std::function<void(eng::DisplayObject&)> onComplete) {
  eng::TweenParams tp;
  tp.time = params.time;
  tp.delay = params.delay;
  tp.easing = eng::Easing::OutQuart;
  if (hueObject) tweens.to(hueObject, {{eng::Prop::HueAngle, hueAngle}}, tp);
  tp.onComplete = std::move(onComplete);
  return tweens.to(target, {{eng::Prop::XScale, factor * params.side * restX}, {eng::Prop::YScale, factor * restY}},
                   std::move(tp));
}

bool gone(const std::weak_ptr<eng::DisplayObject>& o) {
  auto locked = o.lock();
  return !locked || locked->isRemoved();
}

}  // namespace

eng::TweenHandle PressFeedback::push(const eng::ObjectPtr& target, const PushParams& params) {
  PLENWICK_ASSERT(target, kPushTargetMissing);
  const double restX = target->xScale, restY = target->yScale;
  const double factor = 1 - params.range;

  eng::ObjectPtr hueObject = params.disableHue ? nullptr : hueObjectOf(target);
  if (hueObject) {
    setLocked(*hueObject, true);
    hueObject->hueEffect = true;
  }
  eng::TweenService& tweens = tweens_;
  auto release = [&tweens, target, hueObject, params, restX, restY](eng::DisplayObject&) {
    runPhase(tweens, target, hueObject, params, 1, 0, restX, restY, nullptr);
  };
  eng::TweenHandle first =
      runPhase(tweens_, target, hueObject, params, factor, kHueDegrees * factor, restX, restY, std::move(release));

  // The action waits for both phases; the delay does not count here.
  const double completionMs = 2 * params.time;
  if (target->firstTouchListener()) scheduleCompletion(target, nullptr, completionMs);
  if (target->isGroup()) {
    auto* group = static_cast<eng::Group*>(target.get());
    if (group->numChildren() > 0 && group->child(0)->firstTouchListener())
      scheduleCompletion(group->child(0), target, completionMs);
  }
  return first;
}

void PressFeedback::scheduleCompletion(const eng::ObjectPtr& object, const eng::ObjectPtr& holder, double ms) {
  // weak references: the registry keeps fired timers until it is pruned
  std::weak_ptr<eng::DisplayObject> weakObject = object, weakHolder = holder;
  const bool hasHolder = holder != nullptr;
  timers_.performWithDelay(ms, [weakObject, weakHolder, hasHolder](const eng::TimerEvent&) {
    if (gone(weakObject) || (hasHolder && gone(weakHolder))) return;
    auto live = weakObject.lock();
    setLocked(*live, false);
    const eng::TouchListener* handler = live->firstTouchListener();
    if (!handler) return;
    eng::TouchListener fn = *handler;  // the handler may change the object's listeners
    eng::TouchEvent completed;
    completed.phase = eng::Phase::Completed;
    completed.target = live.get();
    fn(completed);
  });
}

}  // namespace plenwick::tamberlo
