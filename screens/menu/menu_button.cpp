/*
 * One touch listener carries a button through its whole press. A release on an unlocked picture
 * locks it, marks the gate above it, if there is one, and pushes the target; the later completed
 * event clears the gate and runs the action.
 */
#include "screens/menu/menu_button.h"

#include <utility>

#include "screens/menu/menu_tuning.h"
#include "modules/tamberlo/object_extras.h"
#include "engine/core/events.h"
#include "engine/core/runtime.h"
#include "modules/tamberlo/tamberlo.h"

namespace plenwick {

namespace {

// Starts at the parent, so a gate on the object itself is not seen; the nearest one above wins.
PressGate* gateAbove(const eng::DisplayObject& o) {
  for (eng::Group* g = o.parent(); g; g = g->parent())
    if (auto* gate = g->findExt<PressGate>()) return gate;
  return nullptr;
}

}  // namespace

void attachPress(AppContext& app, const std::shared_ptr<eng::DisplayObject>& face,
                 const std::shared_ptr<eng::DisplayObject>& pushed, std::function<void()> action) {
  std::weak_ptr<eng::DisplayObject> weakPushed = pushed;
  // The pushed object may be the face or its parent, so it is held weakly: a strong reference in
  // the face's own listener could tie them in an ownership cycle.
  face->addTouchListener([&app, weakPushed, action = std::move(action)](eng::TouchEvent& e) {
    if (!e.target) return true;
    PressGate* gate = gateAbove(*e.target);
    if (e.phase == eng::Phase::Ended && tamberlo::isUnlocked(*e.target) && !(gate && gate->pressing)) {
      auto target = weakPushed.lock();
      if (!target) return true;
      tamberlo::setLocked(*e.target, true);
      if (gate) gate->pressing = true;
      app.tamberlo->push(target);
      app.sounds.soundClick();
    } else if (e.phase == eng::Phase::Completed) {
      // Cleared before the action runs, since the action may tear down the group that carries the
      // gate.
      if (gate) gate->pressing = false;
      if (action) action();
    }
    return true;
  });
}

MenuButton makeLabelledButton(AppContext& app, eng::Group& parent, const std::string& name, const std::string& path,
                              double x, double y, double w, double h, const std::string& label,
                              const eng::TextStyle& style, double margin, std::function<void()> action) {
  tamberlo::Display& display = app.tamberlo->display();
  auto group = display.newGroup(&parent);
  group->name = name;
  group->x = x;
  group->y = y;
  // the picture first: the feedback flashes a group's first child and hands it the completion
  auto face = display.newImageRect(group.get(), path, w, h);
  auto text = display.newEmbossedText(group.get(), label, 0, -menu_tuning::kLabelRaise, style);
  fitWidth(*text, w - margin);
  attachPress(app, face, group, std::move(action));
  return {name, group, face};
}

void fitWidth(eng::Text& text, double maxWidth) {
  // A text 300 wide with 240 allowed gets scale 0.8. The zero test prevents a division by zero
  // when the limit is negative.
  const double w = text.width();
  if (w > maxWidth && w > 0) text.xScale = text.yScale = maxWidth / w;
}

}  // namespace plenwick
