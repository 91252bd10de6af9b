// The dump members of the game table's parts (the marks, the drag's shadow, the controls), kept
// apart so that the parts' own files need no JSON.
#include "engine/core/dump_value.h"
#include "screens/game/controls.h"
#include "screens/game/drag_controller.h"
#include "screens/game/table_view.h"
#include "modules/tamberlo/object_extras.h"

namespace plenwick {

namespace {

// Only the horizontal scale is written. That is enough for the marks, whose two scales placeMarks
// keeps equal.
eng::DumpValue spotJson(const eng::DisplayObject& o) {
  return eng::DumpValue::object().set("x", o.x).set("y", o.y).set("scale", o.xScale).set("visible", o.isVisible);
}

}  // namespace

// Reads the marks through their pointers without a check, so build must have run first. Array
// entry 0 stands for column or slot 1, and marks of columns out of play are listed too, with
// visible false. The deck spot and the scales come from the stored grid, not from drawn objects.
eng::DumpValue TableView::dumpMarks() const {
  eng::DumpValue columnMarks = eng::DumpValue::array(), slotMarks = eng::DumpValue::array();
  for (const auto& m : columnMarks_) columnMarks.push(spotJson(*m));
  for (const auto& m : slotMarks_) slotMarks.push(spotJson(*m));
  return eng::DumpValue::object()
      .set("columnMarks", std::move(columnMarks))
      .set("slotMarks", std::move(slotMarks))
      .set("deckSpot", eng::DumpValue::object().set("x", grid_.deckSpot.x).set("y", grid_.deckSpot.y))
      .set("scales", eng::DumpValue::object()
                         .set("card", grid_.scales.card)
                         .set("mark", grid_.scales.mark)
                         .set("stashCard", grid_.scales.stashCard));
}

// Place comes from the group and visibility and scale from the shadow inside it, so a change to
// which object is moved or scaled must be followed here.
eng::DumpValue DragController::dumpShadow() const {
  return eng::DumpValue::object()
      .set("shown", shadow_->isVisible)
      .set("x", shadowGroup_->x)
      .set("y", shadowGroup_->y)
      .set("xScale", shadow_->xScale)
      .set("yScale", shadow_->yScale);
}

eng::DumpValue GameControls::dump() const {
  eng::DumpValue buttons = eng::DumpValue::array();
  for (const auto& b : buttons_) {
    // Empty entries are left out, so a button's position in the array need not match its index in
    // buttons_; find it by name.
    if (!b) continue;
    // A button that carries no lock flag is reported as unlocked.
    buttons.push(eng::DumpValue::object()
                     .set("name", b->name)
                     .set("x", b->x)
                     .set("y", b->y)
                     .set("scale", b->xScale)
                     .set("locked", tamberlo::lockFlag(*b).value_or(false)));
  }
  eng::DumpValue j = eng::DumpValue::object().set("buttons", std::move(buttons));
  // A part that does not exist leaves its key out altogether, so a reader must tell a missing key
  // from one whose visible is false.
  if (lostMark_) j.set("lostMark", spotJson(*lostMark_));
  if (clockIcon_) j.set("clockIcon", spotJson(*clockIcon_));
  if (scoreIcon_) j.set("scoreIcon", spotJson(*scoreIcon_));
  if (clockLabel_) j.set("clock", spotJson(*clockLabel_).set("text", clockLabel_->text()));
  if (scoreLabel_) j.set("score", spotJson(*scoreLabel_).set("text", scoreLabel_->text()));
  return j;
}

}  // namespace plenwick
