// The dump members of the game table's parts (the marks, the drag's shadow, the controls), kept
// apart so that the parts' own files need no JSON.
#include "game/controls.h"
#include "game/drag_controller.h"
#include "game/table_view.h"

#include <nlohmann/json.hpp>

#include "modules/tamberlo/object_extras.h"

namespace plenwick {

namespace {

// Turns the live state of the table's marks, the drag's shadow and the controls into JSON objects.
// Each dump reads the display objects as they stand and changes nothing. Positions are the
// objects' own x and y, and a single "scale" value is the horizontal one.
nlohmann::json spotJson(const eng::DisplayObject& o) {
  return {{"x", o.x}, {"y", o.y}, {"scale", o.xScale}, {"visible", o.isVisible}};
}

}  // namespace

nlohmann::json TableView::dumpMarks() const {
  // Made as arrays from the start, so that a table without marks gives [] and not null.
  nlohmann::json columnMarks = nlohmann::json::array(), slotMarks = nlohmann::json::array();
  // The return names the JSON type because a lambda cannot deduce one from a bare braced list.
  auto mark = [](const eng::DisplayObject& m) {
    return nlohmann::json{{"x", m.x}, {"y", m.y}, {"scale", m.xScale}, {"visible", m.isVisible}};
  };
  for (const auto& m : columnMarks_) columnMarks.push_back(mark(*m));
  for (const auto& m : slotMarks_) slotMarks.push_back(mark(*m));
  return {{"columnMarks", std::move(columnMarks)},
          {"slotMarks", std::move(slotMarks)},
          {"deckSpot", {{"x", grid_.deckSpot.x}, {"y", grid_.deckSpot.y}}},
          {"scales", {{"card", grid_.scales.card}, {"mark", grid_.scales.mark}, {"stashCard", grid_.scales.stashCard}}}};
}

// Requires shadow_ to be set: it is read without a check.
nlohmann::json DragController::dumpShadow() const {
  return {{"shown", shadow_->isVisible}, {"x", shadow_->x}, {"y", shadow_->y},
          {"xScale", shadow_->xScale}, {"yScale", shadow_->yScale}};
}

nlohmann::json GameControls::dump() const {
  nlohmann::json j = nlohmann::json::object();
  nlohmann::json buttons = nlohmann::json::array();
  for (const auto& b : buttons_) {
    // Empty entries are skipped, so a position in the dumped array may differ from the index in
    // buttons_; tell buttons apart by name.
    if (!b) continue;
    buttons.push_back({{"name", b->name},
                       {"x", b->x},
                       {"y", b->y},
                       {"scale", b->xScale},
                       {"locked", tamberlo::lockFlag(*b).value_or(false)}});
  }
  j["buttons"] = buttons;
  // A part that does not exist leaves its key out altogether.
  if (lostMark_) j["lostMark"] = spotJson(*lostMark_);
  if (clockIcon_) j["clockIcon"] = spotJson(*clockIcon_);
  if (scoreIcon_) j["scoreIcon"] = spotJson(*scoreIcon_);
  if (clockLabel_) {
    j["clock"] = spotJson(*clockLabel_);
    // Added after the spot, whose assignment replaces the whole value.
    j["clock"]["text"] = clockLabel_->text();
  }
  if (scoreLabel_) {
    j["score"] = spotJson(*scoreLabel_);
    j["score"]["text"] = scoreLabel_->text();
  }
  return j;
}

}  // namespace plenwick
