// What the overview shows, for tests: the view, the page, the deck, its cards, the buttons and
// the award in progress.
#include <cmath>

#include "screens/collection/overview.h"
#include "engine/core/dump_value.h"

namespace plenwick::collection {

namespace {

double r3(double v) { return std::round(v * 1000) / 1000; }

eng::DumpValue spotOf(const eng::DisplayObject& o) {
  return eng::DumpValue::object().set("x", r3(o.x)).set("y", r3(o.y)).set("alpha", r3(o.alpha)).set("scale", r3(o.xScale));
}

eng::DumpValue awardOf(const Award& award, const std::string& phase) {
  return eng::DumpValue::object()
      .set("type", award.type)
      .set("card", award.card)
      .set("deck", award.deckPosition + 1)
      .set("duplicate", award.duplicate)
      .set("phase", phase);
}

}  // namespace

eng::DumpValue Overview::dump() const {
  eng::DumpValue j = eng::DumpValue::object()
                         .set("view", view_ == "deck" ? "deck" : view_ == "blocks" ? "blocks" : "changing")
                         .set("layout", layout())
                         .set("pageSize", currentPageSize_)
                         .set("pageStart", currentPageStart_)
                         .set("page", currentPageStart_ / std::max(1, currentPageSize_) + 1)
                         .set("blocks", dumpBlocks())
                         .set("total", totals_.total)
                         .set("maximum", totals_.maximum);
  dumpNavigation(j);
  dumpDeckView(j);
  // every laid-out object away from its place in the current layout: empty at rest
  eng::DumpValue misplaced = eng::DumpValue::array();
  for (const auto& o : app_.tamberlo->layouts().misplaced()) misplaced.push(o->name.empty() ? o->dumpName() : o->name);
  j.set("misplaced", std::move(misplaced));
  j.set("award", award_ ? awardOf(*award_, awardPhase_) : eng::DumpValue(nullptr))
      .set("animationsIdle", pendingTimers_ == 0 && rt_.tweens().activeCount() == 0);
  return j;
}

// The blocks page: each block's place, deck, count, showcase cards and look.
eng::DumpValue Overview::dumpBlocks() const {
  eng::DumpValue blocks = eng::DumpValue::array();
  for (const auto& b : blockGroups_) {
    if (b->isRemoved()) continue;
    eng::DumpValue e = spotOf(*b);
    const int position = std::stoi(b->name.substr(6));
    e.set("position", position)
        .set("name", blocks_[position - 1].name)
        .set("type", blocks_[position - 1].base_type)
        .set("count", totals_.countOf(blocks_[position - 1]));
    eng::DumpValue showcase = eng::DumpValue::array();
    if (auto spots = spotsByPosition_.find(position); spots != spotsByPosition_.end())
      for (const auto& [number, spot] : spots->second)
        showcase.push(eng::DumpValue::object().set("code", number).set("x", spot.x).set("y", spot.y).set("layer", spot.layer));
    e.set("showcase", std::move(showcase));
    const auto& frame = *b->children().front();
    e.set("complete", frame.dumpName().find("blk-green") != std::string::npos)
        .set("masked", b->numChildren() > 1 && b->child(1)->isGroup() &&
                           static_cast<const eng::Group&>(*b->child(1)).mask.has_value());
    blocks.push(std::move(e));
  }
  return blocks;
}

// The arrows and the close button.
void Overview::dumpNavigation(eng::DumpValue& j) const {
  eng::DumpValue arrows = eng::DumpValue::array();
  for (const Arrow& a : arrows_) {
    eng::DumpValue e = a.image ? spotOf(*a.image) : eng::DumpValue::object();
    arrows.push(std::move(e).set("active", a.active).set("action", a.action).set("target", a.target));
  }
  eng::DumpValue close = close_ ? spotOf(*close_) : eng::DumpValue::object();
  close.set("mode", closeMode_).set("label", closeLabel_ ? closeLabel_->text() : "");
  j.set("arrows", std::move(arrows))
      .set("close", std::move(close))
      .set("navigationAlpha", navigation_ ? r3(navigation_->alpha) : 0.0);
}

// The deck view: its deck, its cards, and the enlarged card's actions and arrows.
void Overview::dumpDeckView(eng::DumpValue& j) const {
  if (deck_ > 0) {
    const DeckBlock& d = blocks_[deck_ - 1];
    j.set("deck", eng::DumpValue::object()
                      .set("position", deck_)
                      .set("name", d.name)
                      .set("type", d.base_type)
                      .set("progress", progress_.progress));
  } else {
    j.set("deck", nullptr);
  }
  eng::DumpValue cards = eng::DumpValue::array();
  for (const DeckCard& c : cards_) {
    cards.push(spotOf(*c.group)
                   .set("index", c.index)
                   .set("code", c.number)
                   .set("collected", c.collected)
                   .set("count", c.count)
                   .set("enlarged", c.enlarged)
                   .set("from", eng::DumpValue::object()
                                    .set("x", r3(c.fromX))
                                    .set("y", r3(c.fromY))
                                    .set("scale", r3(c.fromScale))));
  }
  eng::DumpValue actions = eng::DumpValue::array();
  for (const auto& a : actions_) actions.push(spotOf(*a));
  eng::DumpValue overlayArrows = eng::DumpValue::array();
  if (enlarged_)
    for (const auto& a : overlayArrows_)
      if (a) overlayArrows.push(spotOf(*a));
  j.set("cards", std::move(cards)).set("actions", std::move(actions)).set("enlargedArrows", std::move(overlayArrows));
  const bool hinted = enlarged_ && actionsHint_ && !actionsHint_->isRemoved();
  j.set("actionsHint", hinted ? eng::DumpValue(actionsHint_->text()) : eng::DumpValue(nullptr));
}

std::function<eng::DumpValue()> Overview::dumper() const {
  return [this] { return dump(); };
}

}  // namespace plenwick::collection
