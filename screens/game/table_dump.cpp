/*
 * Gathers the live state of the game table into one nested value, reading the model for what the
 * cards are and the views for where and how they are drawn. dumpTable starts from the marks'
 * object, adds the piles card by card, then the session's figures and the parts' own dumps.
 * Nothing is cached: tableDumper returns a function that walks the sources again at each call, so
 * the objects they refer to must still be alive then.
 */
#include "screens/game/table_dump.h"

#include "screens/game/drag_controller.h"

#include <cmath>

namespace plenwick {

namespace {

using model::PileRef;

double r3(double x) { return std::round(x * 1000) / 1000; }

// The same card index, counted from 1, selects both the model's card and its view. The state is
// the model's and the face is what the view shows, so the two can differ while a delayed card
// still waits to turn.
eng::DumpValue cardJson(const TableDumpSources& s, int index) {
  const model::Card& m = s.session.table().card(index);
  const CardView& v = s.table.card(index);
  const auto& g = *v.group();
  const eng::Bounds b = g.contentBounds();
  const eng::Point at = DragController::placeOf(v);
  return eng::DumpValue::object()
      .set("code", model::cardCode(m))
      .set("cardIndex", index)
      .set("state", m.state == model::CardState::opened ? "opened" : "closed")
      .set("x", r3(at.x))
      .set("y", r3(at.y))
      .set("bounds", eng::DumpValue::array().push(r3(b.xMin)).push(r3(b.yMin)).push(r3(b.xMax)).push(r3(b.yMax)))
      .set("xScale", r3(g.xScale))
      .set("rotation", r3(g.rotation))
      .set("pickable", v.canPick)
      .set("doubleTappable", v.canDoubleTap)
      .set("face", v.faceShown())
      .set("tint", v.tintName());
}

// Cards are listed in pile order from the base up, so the last entry is the top card; an empty
// pile gives an empty array.
eng::DumpValue pileJson(const TableDumpSources& s, const PileRef& ref) {
  eng::DumpValue list = eng::DumpValue::array();
  for (int index : s.session.table().pile(ref)) list.push(cardJson(s, index));
  return list;
}

// Without a moving target this gives a default-constructed value rather than a card code, so the
// key is still set in the dump.
eng::DumpValue movingTargetJson(const TableDumpSources& s) {
  const std::optional<int> moving = s.drag.movingTarget();
  return moving ? eng::DumpValue(model::cardCode(s.session.table().card(*moving))) : eng::DumpValue();
}

}  // namespace

// The marks' object is the root, so its keys sit beside the piles and must not be reused here.
// Every column and stash slot is written, also those out of play, which keeps entry i - 1 meaning
// pile i. The two callbacks are tested before use because calling an empty std::function throws:
// without them the table counts as idle and the stock as not full.
eng::DumpValue dumpTable(const TableDumpSources& s) {
  eng::DumpValue stack = eng::DumpValue::array(), stash = eng::DumpValue::array();
  for (int i = 1; i <= model::kColumnCount; ++i) stack.push(pileJson(s, model::column(i)));
  for (int i = 1; i <= model::kStashSlotCount; ++i) stash.push(pileJson(s, model::stashSlot(i)));
  eng::DumpValue j = s.table.dumpMarks();
  j.set("stack", std::move(stack))
      .set("stash", std::move(stash))
      .set("deck", pileJson(s, model::deckPile()))
      .set("deckout", pileJson(s, model::deckoutPile()))
      .set("layout", s.layoutName)
      .set("scores_value", s.session.score())
      .set("time_value", s.session.time())
      .set("clock_text", s.session.clockText())
      .set("undo_history", s.session.undoHistory().steps().size())
      .set("undoLimit", s.session.undoHistory().undoLimit())
      .set("movingTarget", movingTargetJson(s));
  // the stored and dumped forms keep the 1 and 0 of the original globals
  j.set("handsFree", s.drag.dragging() ? 0 : 1)
      .set("warnActive", s.warning.active() ? 1 : 0)
      .set("warnShown", s.warning.shown())
      .set("warnPlace", s.warning.dumpPlace())
      .set("shadow", s.drag.dumpShadow())
      .set("fireworksActive", s.session.fireworksActive() ? 1 : 0)
      .set("columns", s.session.options().columns)
      .set("resumed", s.session.isResumed())
      .set("controls", s.controls.dump())
      .set("victory", s.victory.dump())
      .set("solver", s.assist.dump())
      .set("animationsIdle", s.animationsIdle ? s.animationsIdle() : true)
      .set("winnableStockFull", s.winnableStockFull ? s.winnableStockFull() : false);
  return j;
}

// The returned function owns its copy of the struct, but the struct's members are mostly
// references, layoutName among them. Only the two callbacks are really held, so the session, the
// views and the name must outlive the function.
std::function<eng::DumpValue()> tableDumper(TableDumpSources s) {
  return [s = std::move(s)] { return dumpTable(s); };
}

}  // namespace plenwick
