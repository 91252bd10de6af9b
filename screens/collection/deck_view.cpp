// The deck view: the 52 cards of one deck in a grid, flown in from the block's showcase, and an
// enlarged card's way back (the enlarged card itself is in enlarged_card.cpp).
#include <algorithm>

#include "screens/collection/overview.h"
#include "storage/game_database.h"
#include "modules/tamberlo/display_helpers.h"

namespace plenwick::collection {

namespace t = tuning;
using eng::Prop;

void Overview::renderCards(int deck, const ShowcaseSpots& spots) {
  if (deck < 1 || deck > static_cast<int>(blocks_.size()) || blocks_[deck - 1].isPlaceholder()) {
    logOnce("no deck block " + std::to_string(deck) + " to open");
    view_ = "blocks";
    renderBlocks();
    return;
  }
  view_ = "deck";
  deck_ = deck;
  const DeckBlock& block = blocks_[deck - 1];
  setCloseMode("collections");
  for (int side = 0; side < 2; ++side) {
    const int target = deck + (side == 0 ? -1 : 1);
    const bool exists = side == 0 ? deck > 1
                                  : target <= static_cast<int>(blocks_.size()) && !blocks_[target - 1].isPlaceholder();
    arrows_[side].action = "collection_view";
    arrows_[side].target = exists ? target : 0;
    setArrow(side, exists);
  }
  progress_ = deckProgress(block, block.isUnlocked ? std::vector<CollectionCard>{}
                                                   : app_.db_storage->cardsOfType(block.base_type));
  if (progress_.complete() && block.base_locker) app_.settings().set(*block.base_locker, std::int64_t{1});
  setHeaders(block.name, progress_.progress, kDeckSize);
  cards_.clear();
  cardsLayer_->removeAll();
  enlarged_.reset();
  for (int index = 1; index <= kDeckSize; ++index) makeDeckCard(block, progress_, index, spots);
  // the showcase cards lie on top, layer 3 uppermost
  for (int layer = 1; layer <= 3; ++layer)
    for (const DeckCard& c : cards_) {
      auto spot = spots.find(c.number);
      if (c.collected && spot != spots.end() && spot->second.layer == layer) c.group->toFront();
    }
  app_.tamberlo->layouts().changeLayout({}, {.time = tamberlo::TweenTime(t::kFlyTimeMin, t::kFlyTimeMax),
                                              .delay = tamberlo::TweenTime(t::kFlyDelayMin, t::kFlyDelayMax),
                                              .easing = eng::Easing::InOutCubic});
}

void Overview::makeDeckCard(const DeckBlock& deck, const DeckProgress& progress, int index,
                            const ShowcaseSpots& spots) {
  DeckCard c;
  c.index = index;
  c.number = cardNumberAt(deck, index);
  c.collected = progress.collected(c.number);
  auto count = progress.multiplicity.find(c.number);
  c.count = count == progress.multiplicity.end() ? 0 : count->second;
  if (c.collected) {
    c.group = makeCard(*cardsLayer_, deck, c.number);
  } else {
    c.group = app_.tamberlo->display().newGroup(cardsLayer_.get());
    app_.tamberlo->display().newImageRect(c.group.get(), "images/collection/card-placeholder.png",
                                          t::kPlaceholderWidth, t::kPlaceholderHeight);
  }
  c.group->name = "card " + cardPicture(deck, c.number);
  const double cx = rt_.content().width / 2, cy = rt_.content().height / 2;
  auto spot = spots.find(c.number);
  if (c.collected && spot != spots.end()) {
    c.group->x = cx + spot->second.x;
    c.group->y = cy + spot->second.y;
    c.group->rotation = spot->second.rotation;
    c.group->xScale = c.group->yScale = spot->second.scale;
  } else {
    c.group->x = cx + random_(-t::kScatter, t::kScatter);
    c.group->y = cy + random_(-t::kScatter, t::kScatter);
    c.group->rotation = random_(-t::kScatter, t::kScatter);
  }
  c.fromX = c.group->x, c.fromY = c.group->y, c.fromScale = c.group->xScale;
  for (const std::string& name : kSupportedLayouts) {
    const Spot s = cardPlace(fittingLayout(name, longSide()), index, longSide());
    app_.tamberlo->layouts().addLayout(
        c.group, name, {{"xC", s.x}, {"yC", s.y}, {"scale", s.scale}, {"rotation", 0}, {"alpha", 1}});
  }
  if (c.collected) {
    onPress(c.group, Turned::Voids, [this, index] {
      DeckCard& card = cards_[index - 1];
      if (card.enlarged) returnCardBack(true);
      else if (!enlarged_) enlarge(card, true);
    });
  }
  cards_.push_back(std::move(c));
}

std::optional<int> Overview::neighbour(int index, int step) const {
  for (int i = index + step; i >= 1 && i <= static_cast<int>(cards_.size()); i += step)
    if (cards_[i - 1].collected) return i;
  return std::nullopt;
}

void Overview::returnCardBack(bool touched, bool handOver) {
  if (!enlarged_) return;
  DeckCard& card = cards_[*enlarged_ - 1];
  enlarged_.reset();
  stopCardListeners();
  if (card.dark) card.dark->removeSelf();
  card.dark.reset();
  card.enlarged = false;
  tamberlo::setLockLayout(*card.group, false);
  // the card's growth and the others' dimming end here; the layout move below takes over
  for (const DeckCard& c : cards_) rt_.tweens().cancelAll(c.group.get());
  rt_.tweens().cancelAll(navigation_.get());
  handOver_ = handOver;
  if (!handOver) rt_.tweens().to(navigation_, {{Prop::Alpha, 1}}, {.time = t::kDimMs});
  const bool portrait = rt_.content().height > rt_.content().width;
  for (const eng::ObjectPtr& o : overlay_->children()) {
    // on its way out it takes every touch, so none reaches the navigation beneath it
    tamberlo::setLocked(*o, true);
    if (!o->hasTouchListeners()) o->addTouchListener([](eng::TouchEvent&) { return true; });
    if (portrait && (o == overlayArrows_[0] || o == overlayArrows_[1])) {
      const int side = o == overlayArrows_[0] ? 0 : 1;
      rt_.tweens().to(o, {{Prop::X, arrows_[side].image->x}}, {.time = t::kDimMs});
    }
    rt_.tweens().to(o, {{Prop::Alpha, 0}},
                    {.time = t::kDimMs, .onComplete = [](eng::DisplayObject& done) { done.removeSelf(); }});
  }
  actions_.clear();
  app_.tamberlo->layouts().changeLayout(
      {}, {.time = touched ? t::kReturnTouchedMs : t::kReturnMs, .delay = t::kReturnDelayMs,
           .easing = eng::Easing::InOutCubic});
}

void Overview::renderCardsHide() {
  if (enlarged_) returnCardBack(false);
  for (DeckCard& c : cards_) {
    app_.tamberlo->layouts().removeLayouts(c.group.get());
    rt_.tweens().cancelAll(c.group.get());
    const double s = c.group->xScale / 10;
    rt_.tweens().to(c.group, {{Prop::XScale, s}, {Prop::YScale, s}, {Prop::Alpha, 0}},
                    {.time = t::kHideMs,
                     .delay = static_cast<double>(random_(t::kHideDelayMin, t::kHideDelayMax)),
                     .easing = eng::Easing::InOutCubic,
                     .onComplete = [](eng::DisplayObject& done) { done.removeSelf(); }});
  }
  cards_.clear();
  deck_ = 0;
}

}  // namespace plenwick::collection
