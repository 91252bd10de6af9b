#include "modules/tamberlo/press_feedback.h"

#include <stdexcept>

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

}  // namespace

eng::TweenHandle PressFeedback::runPhase(const eng::ObjectPtr& target, const eng::ObjectPtr& hueObject,
                                         const PushParams& params, double factor, double hueAngle, double restX,
                                         double restY, std::function<void(eng::DisplayObject&)> onComplete) {
  eng::TweenParams tp;
  tp.time = params.time;
  tp.delay = params.delay;
  tp.easing = eng::Easing::OutQuart;
  if (hueObject) tweens_.to(hueObject, {{eng::Prop::HueAngle, hueAngle}}, tp);
  tp.onComplete = std::move(onComplete);
  return tweens_.to(target, {{eng::Prop::XScale, factor * params.side * restX}, {eng::Prop::YScale, factor * restY}},
                    std::move(tp));
}

eng::TweenHandle PressFeedback::push(const eng::ObjectPtr& target, const PushParams& params) {
  if (!target) throw std::invalid_argument(kPushTargetMissing);
  const double restX = target->xScale, restY = target->yScale;
  const double factor = 1 - params.range;

  eng::ObjectPtr hueObject = params.disableHue ? nullptr : hueObjectOf(target);
  if (hueObject) {
    setLocked(*hueObject, true);
    hueObject->hueEffect = true;
  }
  auto release = [this, target, hueObject, params, restX, restY](eng::DisplayObject&) {
    runPhase(target, hueObject, params, 1, 0, restX, restY, nullptr);
  };
  eng::TweenHandle first =
      runPhase(target, hueObject, params, factor, kHueDegrees * factor, restX, restY, std::move(release));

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
  timers_.performWithDelay(ms, [object, holder](const eng::TimerEvent&) {
    if (object->isRemoved() || (holder && holder->isRemoved())) return;
    setLocked(*object, false);
    const eng::TouchListener* handler = object->firstTouchListener();
    if (!handler) return;
    eng::TouchListener fn = *handler;  // the handler may change the object's listeners
    eng::TouchEvent completed;
    completed.phase = eng::Phase::Completed;
    completed.target = object.get();
    fn(completed);
  });
}

}  // namespace plenwick::tamberlo
