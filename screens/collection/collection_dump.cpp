// What the overview shows, for tests: the view, the page, the deck, its cards, the buttons and
// the award in progress, each part's members from the part.
#include <cmath>

#include "screens/collection/overview.h"
#include "engine/core/dump_value.h"

namespace plenwick::collection {

namespace {

double r3(double v) { return std::round(v * 1000) / 1000; }

// The scale reported is the horizontal one; a differing vertical scale would not show.
eng::DumpValue spotOf(const eng::DisplayObject& o) {
  return eng::DumpValue::object().set("x", r3(o.x)).set("y", r3(o.y)).set("alpha", r3(o.alpha)).set("scale", r3(o.xScale));
}

const char* phaseName(AwardPhase phase) {
  switch (phase) {
    case AwardPhase::None: return "";
    case AwardPhase::Appearing: return "appearing";
    case AwardPhase::Shown: return "shown";
    case AwardPhase::Flying: return "flying";
    case AwardPhase::Done: return "done";
  }
  // Reached only by a value outside the enumerators; the switch has no default, so a compiler can
  // warn when a new phase is not handled.
  return "";
}

}  // namespace

eng::DumpValue Overview::dump() const {
  // The page number counts from 1: a start of 12 with a size of 6 gives 12 / 6 + 1 = 3. The max
  // below keeps a page size of zero from dividing by zero.
  const int pageSize = navigation_.pageSize(), pageStart = navigation_.pageStart();
  eng::DumpValue j = eng::DumpValue::object()
                         .set("view", viewName(kit_.view))
                         .set("layout", kit_.layout())
                         .set("pageSize", pageSize)
                         .set("pageStart", pageStart)
                         .set("page", pageStart / std::max(1, pageSize) + 1)
                         .set("blocks", blocksPage_.dump())
                         .set("total", blocksPage_.totals().total)
                         .set("maximum", blocksPage_.totals().maximum);
  // These two parts write several members straight into j, while the blocks and the award each
  // return one value to be set.
  navigation_.dump(j);
  deckView_.dump(j);
  // every laid-out object away from its place in the current layout: empty at rest
  eng::DumpValue misplaced = eng::DumpValue::array();
  // Objects without a name fall back on their dump name, so each entry can still be identified.
  for (const auto& o : kit_.layouts().misplaced()) misplaced.push(o->name.empty() ? o->dumpName() : o->name);
  j.set("misplaced", std::move(misplaced));
  // Idle needs both counts at zero: a pending timer with no tween running still means that
  // something is about to happen.
  j.set("award", awardShow_.dump())
      .set("animationsIdle", kit_.pendingTimers == 0 && kit_.rt.tweens().activeCount() == 0);
  return j;
}

// A finished award is still reported, with the phase "done", until clear resets it; null means
// there is none.
eng::DumpValue AwardShow::dump() const {
  if (!award_) return eng::DumpValue(nullptr);
  return eng::DumpValue::object()
      .set("type", award_->type)
      .set("card", award_->card)
      .set("deck", award_->deckPosition + 1)
      .set("duplicate", award_->duplicate)
      .set("phase", phaseName(phase_));
}

eng::DumpValue BlocksPage::dump() const {
  eng::DumpValue blocks = eng::DumpValue::array();
  for (const auto& b : blockGroups_) {
    // The list can still hold groups that have left the display, and those are not on screen.
    if (b->isRemoved()) continue;
    eng::DumpValue e = spotOf(*b);
    // The name has the form "block 12", so skipping six characters leaves "12". std::stoi throws
    // when no number follows, so only groups named this way may be in the list.
    const int position = std::stoi(b->name.substr(6));
    e.set("position", position)
        .set("name", kit_.blocks[position - 1].name)
        .set("type", kit_.blocks[position - 1].base_type)
        .set("count", totals_.countOf(kit_.blocks[position - 1]));
    eng::DumpValue showcase = eng::DumpValue::array();
    // A lookup that does not insert, as the method is const; a placeholder has no entry and gets
    // an empty showcase.
    if (auto spots = spotsByPosition_.find(position); spots != spotsByPosition_.end())
      for (const auto& [number, spot] : spots->second)
        showcase.push(eng::DumpValue::object().set("code", number).set("x", spot.x).set("y", spot.y).set("layer", spot.layer));
    e.set("showcase", std::move(showcase));
    // Relies on renderBlock adding the frame first; its image name tells whether the deck is
    // complete.
    const auto& frame = *b->children().front();
    // The group test must come before the cast. A placeholder's second child is an image, so it
    // reports false.
    e.set("complete", frame.dumpName().find("blk-green") != std::string::npos)
        .set("masked", b->numChildren() > 1 && b->child(1)->isGroup() &&
                           static_cast<const eng::Group&>(*b->child(1)).mask.has_value());
    blocks.push(std::move(e));
  }
  return blocks;
}

void Navigation::dump(eng::DumpValue& j) const {
  eng::DumpValue arrows = eng::DumpValue::array();
  for (const Arrow& a : arrows_) {
    // An arrow without an image still gets an entry, only without a place, so indexes match those
    // of arrows_.
    eng::DumpValue e = a.image ? spotOf(*a.image) : eng::DumpValue::object();
    const char* action = a.action == ArrowAction::Pages ? "navigate" : "collection_view";
    arrows.push(std::move(e).set("active", a.active).set("action", action).set("target", a.target));
  }
  eng::DumpValue close = close_ ? spotOf(*close_) : eng::DumpValue::object();
  close.set("mode", closeMode_ == CloseMode::Menu ? "menu" : "collections")
      .set("label", closeLabel_ ? closeLabel_->text() : "");
  // Before the navigation group exists its alpha is reported as 0, the same as when it is fully
  // faded.
  j.set("arrows", std::move(arrows))
      .set("close", std::move(close))
      .set("navigationAlpha", group() ? r3(group()->alpha) : 0.0);
}

void DeckView::dump(eng::DumpValue& j) const {
  // deck_ counts from 1, and 0 stands for no open deck. The key is set to null then, so that
  // readers find it in either case.
  if (deck_ > 0) {
    const DeckBlock& d = kit_.blocks[deck_ - 1];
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
    // Each card must have its group here, as the pointer is followed without a test.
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
  // Empty slots are skipped, so the length is the number of arrows present; with no card enlarged
  // the array stays empty.
  if (enlarged_)
    for (const auto& a : overlayArrows_)
      if (a) overlayArrows.push(spotOf(*a));
  j.set("cards", std::move(cards)).set("actions", std::move(actions)).set("enlargedArrows", std::move(overlayArrows));
  // The hint object may outlast its display, so it counts only while a card is enlarged and the
  // text has not been removed.
  const bool hinted = enlarged_ && actionsHint_ && !actionsHint_->isRemoved();
  j.set("actionsHint", hinted ? eng::DumpValue(actionsHint_->text()) : eng::DumpValue(nullptr));
}

std::function<eng::DumpValue()> Overview::dumper() const {
  // The state is read at each call, not when the function is made, so this object must outlive the
  // returned function.
  return [this] { return dump(); };
}

}  // namespace plenwick::collection
