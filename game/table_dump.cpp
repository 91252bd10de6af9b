/*
 * Turns the live table into one JSON object. A card's entry joins its state in the rules model
 * with its place and looks in the view, and piles list their cards in pile order. dumpTable adds
 * the session's values and the dumps of the other parts, and tableDumper wraps it in a callback
 * that builds a fresh dump at each call.
 */
#include "game/table_dump.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace plenwick {

namespace {

using model::PileRef;

double r3(double x) { return std::round(x * 1000) / 1000; }

nlohmann::json cardJson(const TableDumpSources& s, int index) {
  const model::Card& m = s.session.table().card(index);
  const CardView& v = s.table.card(index);
  // The view must already have a group for this card, because it is dereferenced here.
  const auto& g = *v.group();
  const eng::Bounds b = g.contentBounds();
  return {{"code", model::cardCode(m)},
          {"cardIndex", index},
          {"state", m.state == model::CardState::opened ? "opened" : "closed"},
          {"x", r3(g.x)},
          {"y", r3(g.y)},
          {"bounds", {r3(b.xMin), r3(b.yMin), r3(b.xMax), r3(b.yMax)}},
          {"xScale", r3(g.xScale)},
          {"rotation", r3(g.rotation)},
          {"pickable", v.canPick},
          {"doubleTappable", v.canDoubleTap},
          {"face", v.faceShown()},
          {"tint", v.tintName()}};
}

nlohmann::json pileJson(const TableDumpSources& s, const PileRef& ref) {
  nlohmann::json list = nlohmann::json::array();
  for (int index : s.session.table().pile(ref)) list.push_back(cardJson(s, index));
  return list;
}

}  // namespace

nlohmann::json dumpTable(const TableDumpSources& s) {
  nlohmann::json stack = nlohmann::json::array(), stash = nlohmann::json::array();
  // The model numbers columns and stash slots from 1 while the arrays start at 0, so column 1 is
  // found at stack[0].
  for (int i = 1; i <= model::kColumnCount; ++i) stack.push_back(pileJson(s, model::column(i)));
  for (int i = 1; i <= model::kStashSlotCount; ++i) stash.push_back(pileJson(s, model::stashSlot(i)));
  // The marks' dump is the base object, so a key set below replaces a mark's key of the same name.
  nlohmann::json j = eng::toJson(s.table.dumpMarks());
  j["stack"] = std::move(stack);
  j["stash"] = std::move(stash);
  j["deck"] = pileJson(s, model::deckPile());
  j["deckout"] = pileJson(s, model::deckoutPile());
  j["layout"] = s.layoutName;
  j["scores_value"] = s.session.score();
  j["time_value"] = s.session.time();
  j["clock_text"] = s.session.clockText();
  j["undo_history"] = s.session.undoHistory().steps().size();
  j["undoLimit"] = s.session.undoHistory().undoLimit();
  const std::optional<int> moving = s.drag.movingTarget();
  // Null when no card is the moving target, otherwise the card's code rather than its index.
  j["movingTarget"] = moving ? nlohmann::json(model::cardCode(s.session.table().card(*moving))) : nlohmann::json();
  // the stored and dumped forms keep the 1 and 0 of the original globals
  j["handsFree"] = s.drag.dragging() ? 0 : 1;
  j["warnActive"] = s.warning.active() ? 1 : 0;
  j["warnShown"] = s.warning.shown();
  j["shadow"] = eng::toJson(s.drag.dumpShadow());
  j["fireworksActive"] = s.session.fireworksActive() ? 1 : 0;
  j["columns"] = s.session.options().columns;
  j["resumed"] = s.session.isResumed();
  j["controls"] = eng::toJson(s.controls.dump());
  j["victory"] = eng::toJson(s.victory.dump());
  j["solver"] = eng::toJson(s.assist.dump());
  j["animationsIdle"] = s.animationsIdle ? s.animationsIdle() : true;
  return j;
}

// The callback owns a copy of the sources, but that copy still refers to the session, the views
// and the controllers, so they must outlive it.
std::function<nlohmann::json()> tableDumper(TableDumpSources s) {
  return [s = std::move(s)] { return dumpTable(s); };
}

}  // namespace plenwick
