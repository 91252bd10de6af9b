/*
 * Supplies the shared parts of the online windows: touch-blocking layers, button behaviour, fades
 * and a position dump for tests. A window is laid out from veil, art and tap areas, and its
 * buttons are wired either with the two-step press or with a plain release. Listeners and fade
 * callbacks keep a reference to the app context, which therefore must outlive the objects they
 * serve.
 */
#include "modules/online_windows/window_kit.h"

#include <algorithm>
#include <utility>

#include "engine/core/events.h"
#include "engine/core/runtime.h"
#include "modules/tamberlo/object_extras.h"
#include "modules/tamberlo/tamberlo.h"

namespace plenwick::online_windows {

std::shared_ptr<eng::Rect> addVeil(AppContext& app, eng::Group& parent, double alpha, std::function<void()> onRelease) {
  const ScreenFigures& s = app.screen;
  auto veil = app.tamberlo->display().newRect(&parent, s.W / 2, s.H / 2, s.W, s.H);
  veil->name = "veil";
  veil->fill = {0, 0, 0, 1};
  veil->alpha = alpha;
  veil->isHitTestable = true;
  // The touch is swallowed whether or not an action was given, so an empty onRelease still blocks
  // what lies beneath.
  veil->addTouchListener([onRelease = std::move(onRelease)](eng::TouchEvent& e) {
    if (e.phase == eng::Phase::Ended && onRelease) onRelease();
    return true;
  });
  veil->addTapListener([](eng::TapEvent&) { return true; });
  return veil;
}

std::shared_ptr<eng::Rect> addTapArea(AppContext& app, eng::Group& parent, double x, double y, double w, double h) {
  auto area = app.tamberlo->display().newRect(&parent, x, y, w, h);
  // Hidden objects normally get no touches; the hit-test flag on the next line restores them.
  area->isVisible = false;
  area->isHitTestable = true;
  return area;
}

void attachPress(AppContext& app, const std::shared_ptr<eng::DisplayObject>& face,
                 const std::shared_ptr<eng::DisplayObject>& pushed, std::function<void()> action) {
  // The pushed object may be the face itself or its group, so a strong pointer in the face's
  // listener would form an ownership cycle.
  std::weak_ptr<eng::DisplayObject> weakPushed = pushed;
  face->addTouchListener([&app, weakPushed, action = std::move(action)](eng::TouchEvent& e) {
    if (e.phase == eng::Phase::Ended && e.target && tamberlo::isUnlocked(*e.target)) {
      auto target = weakPushed.lock();
      // Checked before locking: with nothing left to push no feedback would start, and the face
      // would stay locked for nothing.
      if (!target) return true;
      tamberlo::setLocked(*e.target, true);
      app.tamberlo->push(target);
      app.sounds.soundClick();
    } else if (e.phase == eng::Phase::Completed && action) {
      action();
    }
    return true;
  });
}

// There is no lock here, so quick repeated releases run the action each time.
void onRelease(const std::shared_ptr<eng::DisplayObject>& object, std::function<void()> action) {
  object->addTouchListener([action = std::move(action)](eng::TouchEvent& e) {
    if (e.phase == eng::Phase::Ended && action) action();
    return true;
  });
}

// The shorter side sets the margin. For 800 x 400 it is 400 * 0.03 + 4 = 16, which puts the cross
// at (348, -150).
eng::Point closeCrossOffset(double w, double h) {
  // the art's cross: 36 units in from the right and 34 down from the top, past a margin of 3 % + 4
  const double margin = std::min(w, h) * 0.03 + 4;
  return {w / 2 - margin - 36, -h / 2 + margin + 34};
}

void fadeOutAndRemove(AppContext& app, const std::shared_ptr<eng::DisplayObject>& object, double ms) {
  if (!object) return;
  // A fade-in still running would pull alpha the other way.
  app.rt.tweens().cancelAll(object.get());
  app.rt.tweens().to(object, {{eng::Prop::Alpha, 0}}, {.time = ms, .onComplete = [&app](eng::DisplayObject& o) {
                                                         app.tamberlo->display().remove(o.shared_from_this());
                                                       }});
}

void fadeIn(AppContext& app, const std::shared_ptr<eng::DisplayObject>& object, double ms) {
  object->alpha = 0;
  eng::TweenParams params;
  // Zero or less leaves the time unset, so the library's default applies.
  if (ms > 0) params.time = ms;
  app.rt.tweens().to(object, {{eng::Prop::Alpha, 1}}, params);
}

std::optional<eng::DumpValue> dumpTarget(const std::string& name, const std::weak_ptr<eng::DisplayObject>& object) {
  auto o = object.lock();
  if (!o || o->isRemoved()) return std::nullopt;
  // Taken from the bounds on screen, so the centre is right whatever the object's anchor or parent
  // offset.
  const eng::Bounds box = o->contentBounds();
  return eng::DumpValue::object().set("name", name).set("x", (box.xMin + box.xMax) / 2).set("y", (box.yMin + box.yMax) / 2);
}

}  // namespace plenwick::online_windows
