// What the overview shows, for tests: the view, the page, the deck, its cards, the buttons and
// the award in progress.
#include <cmath>

#include <nlohmann/json.hpp>

#include "collection/overview.h"

namespace plenwick::collection {

namespace {

double r3(double v) { return std::round(v * 1000) / 1000; }

// Reports a single scale taken from xScale, so a yScale that differs from it would not appear.
nlohmann::json spotOf(const eng::DisplayObject& o) {
  return {{"x", r3(o.x)}, {"y", r3(o.y)}, {"alpha", r3(o.alpha)}, {"scale", r3(o.xScale)}};
}

}  // namespace

nlohmann::json Overview::dump() const {
  nlohmann::json j;
  // Anything other than the two settled names is reported as "changing", which keeps intermediate
  // values of view_ out of the dump.
  j["view"] = view_ == "deck" ? "deck" : view_ == "blocks" ? "blocks" : "changing";
  j["layout"] = layout();
  j["pageSize"] = currentPageSize_;
  j["pageStart"] = currentPageStart_;
  // Integer division gives the page number: a start of 5 with 4 blocks to a page gives 5 / 4 + 1 =
  // 2. The max keeps a page size of zero from dividing by zero.
  j["page"] = currentPageStart_ / std::max(1, currentPageSize_) + 1;
  j["blocks"] = dumpBlocks();
  j["total"] = totals_.total;
  j["maximum"] = totals_.maximum;
  dumpNavigation(j);
  dumpDeckView(j);
  if (award_)
    j["award"] = {{"type", award_->type}, {"card", award_->card}, {"deck", award_->deckPosition + 1},
                  {"duplicate", award_->duplicate}, {"phase", awardPhase_}};
  else
    j["award"] = nullptr;
  // Both counts must be zero, because a step still waiting on a timer may have no tween running
  // yet.
  j["animationsIdle"] = pendingTimers_ == 0 && rt_.tweens().activeCount() == 0;
  return j;
}

// The blocks page: each block's place, deck, count, showcase cards and look.
nlohmann::json Overview::dumpBlocks() const {
  nlohmann::json blocks = nlohmann::json::array();
  for (const auto& b : blockGroups_) {
    // A group can still be listed here after it has left the display; such blocks are skipped.
    if (b->isRemoved()) continue;
    nlohmann::json e = spotOf(*b);
    // The number is read from the seventh character of the group's name on, so the name needs a
    // six-character prefix before its digits; std::stoi throws without them. Positions count from
    // 1, hence the - 1 on each lookup in blocks_.
    const int position = std::stoi(b->name.substr(6));
    e["position"] = position;
    e["name"] = blocks_[position - 1].name;
    e["type"] = blocks_[position - 1].base_type;
    e["count"] = totals_.countOf(blocks_[position - 1]);
    nlohmann::json showcase = nlohmann::json::array();
    if (auto spots = spotsByPosition_.find(position); spots != spotsByPosition_.end())
      for (const auto& [number, spot] : spots->second)
        showcase.push_back({{"code", number}, {"x", spot.x}, {"y", spot.y}, {"layer", spot.layer}});
    e["showcase"] = showcase;
    // The frame must be the block's first child, since completeness is read from its picture name.
    const auto& frame = *b->children().front();
    e["complete"] = frame.dumpName().find("blk-green") != std::string::npos;
    // The group test has to come before the cast, which does no check of its own.
    e["masked"] = b->numChildren() > 1 && b->child(1)->isGroup() &&
                  static_cast<const eng::Group&>(*b->child(1)).mask.has_value();
    blocks.push_back(e);
  }
  return blocks;
}

// The arrows and the close button.
void Overview::dumpNavigation(nlohmann::json& j) const {
  nlohmann::json arrows = nlohmann::json::array();
  for (const Arrow& a : arrows_) {
    // An arrow without an image still gets an entry, so the list keeps the order and length of
    // arrows_.
    nlohmann::json e = a.image ? spotOf(*a.image) : nlohmann::json::object();
    e["active"] = a.active;
    e["action"] = a.action;
    e["target"] = a.target;
    arrows.push_back(e);
  }
  j["arrows"] = arrows;
  j["close"] = close_ ? spotOf(*close_) : nlohmann::json::object();
  j["close"]["mode"] = closeMode_;
  j["close"]["label"] = closeLabel_ ? closeLabel_->text() : "";
  j["navigationAlpha"] = navigation_ ? r3(navigation_->alpha) : 0.0;
}

// The deck view: its deck, its cards, and the enlarged card's actions and arrows.
void Overview::dumpDeckView(nlohmann::json& j) const {
  // deck_ counts from 1; 0 means that no deck is open, and the member is then null.
  if (deck_ > 0) {
    const DeckBlock& d = blocks_[deck_ - 1];
    j["deck"] = {{"position", deck_}, {"name", d.name}, {"type", d.base_type}, {"progress", progress_.progress}};
  } else {
    j["deck"] = nullptr;
  }
  nlohmann::json cards = nlohmann::json::array();
  for (const DeckCard& c : cards_) {
    nlohmann::json e = spotOf(*c.group);
    e["index"] = c.index;
    e["code"] = c.number;
    e["collected"] = c.collected;
    e["count"] = c.count;
    e["enlarged"] = c.enlarged;
    e["from"] = {{"x", r3(c.fromX)}, {"y", r3(c.fromY)}, {"scale", r3(c.fromScale)}};
    cards.push_back(e);
  }
  j["cards"] = cards;
  nlohmann::json actions = nlohmann::json::array();
  for (const auto& a : actions_) actions.push_back(spotOf(*a));
  j["actions"] = actions;
  nlohmann::json overlayArrows = nlohmann::json::array();
  // The arrow handles outlive the enlarged card, as returnCardBack does not reset them, so
  // enlarged_ decides whether they are listed.
  if (enlarged_)
    for (const auto& a : overlayArrows_)
      if (a) overlayArrows.push_back(spotOf(*a));
  j["enlargedArrows"] = overlayArrows;
}

// The returned function holds a plain pointer to this overview and must not be called after the
// overview is destroyed.
std::function<eng::DumpValue()> Overview::dumper() const {
  return [this] { return eng::DumpValue(dump()); };
}

}  // namespace plenwick::collection
