// The deck view: the 52 cards of one deck in a grid, flown in from the block's showcase;
// a collected card enlarges with the actions that choose the deck's design or the card back.
#include <algorithm>

#include "collection/overview.h"
#include "modules/tamberlo/display_helpers.h"

namespace plenwick::collection {

namespace t = tuning;
using eng::Prop;

// Opens the deck at a 1-based position: it sets up navigation and progress, builds the 52 cards at
// their starting places, then lets the layout change fly them into the grid. A position outside
// the table, or a placeholder's, logs once and shows the blocks page instead.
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
  // Side 0 leads to the previous deck and side 1 to the next. From deck 1 the left target would be
  // 0, so that arrow is switched off; the right one is switched off at the end of the table or
  // before a placeholder.
  for (int side = 0; side < 2; ++side) {
    const int target = deck + (side == 0 ? -1 : 1);
    const bool exists = side == 0 ? deck > 1
                                  : target <= static_cast<int>(blocks_.size()) && !blocks_[target - 1].isPlaceholder();
    arrows_[side].action = "collection_view";
    arrows_[side].target = exists ? target : 0;
    setArrow(side, exists);
  }
  // An unlocked deck passes an empty card list, so the database is not asked for its cards.
  progress_ = deckProgress(block, block.isUnlocked ? std::vector<CollectionCard>{}
                                                   : app_.db_storage->cardsOfType(block.base_type));
  // Opening a complete deck sets its locker setting to 1, if it has one; opening it again writes
  // the same value.
  if (progress_.complete() && block.base_locker) app_.settingsModule->set(*block.base_locker, std::int64_t{1});
  setHeaders(block.name, progress_.progress, kDeckSize);
  cards_.clear();
  cardsLayer_->removeAll();
  enlarged_.reset();
  // Cards must be made in index order from 1, because the press handlers and enlarged_ find a card
  // as cards_[index - 1].
  for (int index = 1; index <= kDeckSize; ++index) makeDeckCard(block, progress_, index, spots);
  // the showcase cards lie on top, layer 3 uppermost
  for (int layer = 1; layer <= 3; ++layer)
    for (const DeckCard& c : cards_) {
      auto spot = spots.find(c.number);
      if (c.collected && spot != spots.end() && spot->second.layer == layer) c.group->toFront();
    }
  // This must follow the loop above, as makeDeckCard registers the places that the cards fly to.
  app_.tamberlo->layouts().changeLayout({}, {.time = tamberlo::TweenTime(t::kFlyTimeMin, t::kFlyTimeMax),
                                              .delay = tamberlo::TweenTime(t::kFlyDelayMin, t::kFlyDelayMax),
                                              .easing = eng::Easing::InOutCubic});
}

// Makes one card, or a placeholder picture if it is not collected, sets where its flight starts
// and registers its grid place for every supported layout.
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
  // A collected showcase card starts where the block showed it, as an offset from the screen
  // centre; the others start scattered at random around that centre.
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
  // Taken before any layout moves the group, so the start of the flight can still be read later,
  // as the dump does.
  c.fromX = c.group->x, c.fromY = c.group->y, c.fromScale = c.group->xScale;
  for (const std::string& name : kSupportedLayouts) {
    const Spot s = cardPlace(fittingLayout(name, longSide()), index, longSide());
    app_.tamberlo->layouts().addLayout(
        c.group, name, {{"xC", s.x}, {"yC", s.y}, {"scale", s.scale}, {"rotation", 0}, {"alpha", 1}});
  }
  if (c.collected) {
    // The handler keeps the index and not a reference: cards_ is still growing and may move its
    // elements. While another card is enlarged, a press here does nothing.
    onPress(c.group, [this, index] {
      DeckCard& card = cards_[index - 1];
      if (card.enlarged) returnCardBack(true);
      else if (!enlarged_) enlarge(card, true);
    });
  }
  cards_.push_back(std::move(c));
}

// Walks from index in steps of step, passing over cards that are not collected. With only cards 3
// and 7 collected, neighbour(3, 1) tries 4, 5, 6 and returns 7, while neighbour(3, -1) runs past 1
// and returns nullopt. A step of 0 would never end on a card that is not collected.
std::optional<int> Overview::neighbour(int index, int step) const {
  for (int i = index + step; i >= 1 && i <= static_cast<int>(cards_.size()); i += step)
    if (cards_[i - 1].collected) return i;
  return std::nullopt;
}

// Brings one card to the centre, dims the rest and lays the overlay over the page. Only one card
// can be enlarged at a time, and only in the deck view; otherwise the call does nothing.
// returnCardBack undoes each of these steps.
void Overview::enlarge(DeckCard& card, bool) {
  if (enlarged_ || view_ != "deck") return;
  card.group->toFront();
  card.enlarged = true;
  enlarged_ = card.index;
  // The lock stays on for as long as the card is enlarged; returnCardBack lifts it before asking
  // for the layout change that takes the card home.
  tamberlo::setLockLayout(*card.group, true);
  for (const DeckCard& other : cards_)
    if (other.index != card.index)
      rt_.tweens().to(other.group, {{Prop::Alpha, t::kDimAlpha}}, {.time = t::kDimMs});
  rt_.tweens().to(card.group,
                  {{Prop::X, rt_.content().width / 2}, {Prop::Y, rt_.content().height / 2}, {Prop::Rotation, 0},
                   {Prop::XScale, t::kEnlargedScale}, {Prop::YScale, t::kEnlargedScale}},
                  {.time = t::kEnlargeMs});
  card.dark = app_.tamberlo->display().newRect(nullptr, 0, 0, t::kDarkSide, t::kDarkSide);
  // At index 0 the rectangle lies behind the card's own picture but, with the group at the front,
  // above the other cards. As a child of the group it moves and scales with it, and a touch on it
  // counts as a press on the card.
  card.group->insertAt(0, card.dark);
  card.dark->fill = {0, 0, 0, 1};
  card.dark->alpha = 0.5;
  card.dark->isHitTestable = true;
  rt_.tweens().to(navigation_, {{Prop::Alpha, 0}}, {.time = t::kDimMs});
  buildOverlay(card);
  // Both listeners live only while a card is enlarged; their handles are kept so that
  // stopCardListeners can remove them.
  closeCardListener_ = gameEventDispatcher_.addEventListener("closeCard", [this](const nlohmann::json&) {
    returnCardBack(false);
  });
  orientationListener_ = app_.tamberlo->tamberloEventDispatcher().addEventListener(
      "orientationChanged", [this](const nlohmann::json&) { returnCardBack(false); });
}

// Builds the controls around the enlarged card: copies of the two navigation arrows, placed
// exactly over the originals that fade out, and the four action buttons in line with the close
// button.
void Overview::buildOverlay(DeckCard& card) {
  tamberlo::Display& d = app_.tamberlo->display();
  overlay_->removeAll();
  actions_.clear();
  const bool portrait = rt_.content().height > rt_.content().width;
  for (int side = 0; side < 2; ++side) {
    const Arrow& nav = arrows_[side];
    auto copy = d.newImageRect(overlay_.get(), side == 0 ? "images/collection/left-btn.png"
                                                         : "images/collection/right-btn.png",
                               t::kArrowWidth, t::kArrowHeight);
    copy->name = side == 0 ? "enlargedLeft" : "enlargedRight";
    copy->x = nav.image->x, copy->y = nav.image->y;
    copy->xScale = nav.image->xScale, copy->yScale = nav.image->yScale;
    const std::optional<int> next = neighbour(card.index, side == 0 ? -1 : 1);
    copy->alpha = next ? 1 : t::kInactiveAlpha;
    if (next) {
      // The present card has to go back first, since enlarge refuses while enlarged_ is set; the
      // next one follows after a delay.
      onPress(copy, [this, target = *next] {
        closeCard();
        after(t::kNextCardMs, [this, target] {
          // The deck may have been left during the delay and cards_ emptied, so the position is
          // checked again.
          if (target <= static_cast<int>(cards_.size())) enlarge(cards_[target - 1], false);
        });
      });
    } else {
      // An arrow with nowhere to go still takes the touch, which would otherwise reach the dark
      // rectangle and close the card.
      copy->addTouchListener([](eng::TouchEvent&) { return true; });
    }
    if (portrait)
      rt_.tweens().to(copy, {{Prop::X, copy->x + (side == 0 ? -t::kArrowOutward : t::kArrowOutward)}},
                      {.time = t::kEnlargeMs});
    overlayArrows_[side] = copy;
  }
  const DeckBlock& deck = blocks_[deck_ - 1];
  for (int i = 0; i < 4; ++i) {
    auto b = d.newImageRect(overlay_.get(), "images/collection/action-btn-" + std::to_string(i + 1) + ".png",
                            t::kActionWidth, t::kActionHeight);
    b->name = "action " + std::to_string(i + 1);
    b->x = rt_.content().width / 2 + t::kActionSpacing[i];
    b->y = close_->y;
    b->xScale = b->yScale = close_->xScale;
    // A rare deck offers only the fourth button, complete or not; other decks offer the first
    // three, and only once complete.
    const bool usable = deck.isRare() ? i == 3 : (progress_.complete() && i < 3);
    b->alpha = usable ? 1 : t::kInactiveAlpha;
    if (usable) onPress(b, [this, i] { onAction(i + 1); });
    else if (deck.isRare() || progress_.complete()) b->addTouchListener([](eng::TouchEvent&) { return true; });
    // an incomplete deck's buttons take no touch: it reaches the dark rectangle and returns the card
    actions_.push_back(b);
  }
}

// Stores the choice in the settings, then closes the card. enlarged_ must be read before
// closeCard, which clears it.
void Overview::onAction(int button) {
  if (!enlarged_) return;
  const DeckBlock& deck = blocks_[deck_ - 1];
  SettingsPort& s = *app_.settingsModule;
  if (deck.isRare()) {
    // The card back is stored as 100 plus the card's index, so card 7 gives 107.
    if (button == 4) s.set("back", std::int64_t{100 + *enlarged_});
  } else if (progress_.complete() && button <= 3) {
    s.set("deck_type", deck.base_type);
    // With decktype at 0 the design is taken from the collection deck named by deck_type, so both
    // settings are written together.
    s.set("decktype", std::int64_t{0});
    // Buttons 1, 2 and 3 give overlay types 0, 2 and 1. Button 3 also sets oldness to 100, which
    // is full opacity for the first overlay.
    s.set("overlay_type", std::int64_t{button == 1 ? 0 : button == 2 ? 2 : 1});
    if (button == 3) s.set("oldness", std::int64_t{100});
  }
  closeCard();
}

void Overview::closeCard() { gameEventDispatcher_.dispatchEvent("closeCard"); }

// A handle of 0 stands for no listener, so a second call removes nothing.
void Overview::stopCardListeners() {
  if (closeCardListener_) gameEventDispatcher_.removeEventListener(closeCardListener_);
  if (orientationListener_) app_.tamberlo->tamberloEventDispatcher().removeEventListener(orientationListener_);
  closeCardListener_ = orientationListener_ = 0;
}

// Clearing enlarged_ early makes any repeated call return at once, whichever of the press, the
// event or the orientation change comes first.
void Overview::returnCardBack(bool touched) {
  if (!enlarged_) return;
  DeckCard& card = cards_[*enlarged_ - 1];
  enlarged_.reset();
  stopCardListeners();
  if (card.dark) card.dark->removeSelf();
  card.dark.reset();
  card.enlarged = false;
  tamberlo::setLockLayout(*card.group, false);
  rt_.tweens().to(navigation_, {{Prop::Alpha, 1}}, {.time = t::kDimMs});
  const bool portrait = rt_.content().height > rt_.content().width;
  for (const eng::ObjectPtr& o : overlay_->children()) {
    if (portrait && (o == overlayArrows_[0] || o == overlayArrows_[1])) {
      const int side = o == overlayArrows_[0] ? 0 : 1;
      rt_.tweens().to(o, {{Prop::X, arrows_[side].image->x}}, {.time = t::kDimMs});
    }
    // Each control is removed only when its fade ends, so the list of children is not changed
    // while this loop walks it.
    rt_.tweens().to(o, {{Prop::Alpha, 0}},
                    {.time = t::kDimMs, .onComplete = [](eng::DisplayObject& done) { done.removeSelf(); }});
  }
  actions_.clear();
  // The registered places carry alpha 1, so this one change also brings the dimmed cards back to
  // full opacity.
  app_.tamberlo->layouts().changeLayout(
      {}, {.time = touched ? t::kReturnTouchedMs : t::kReturnMs, .delay = t::kReturnDelayMs,
           .easing = eng::Easing::InOutCubic});
}

// Shrinks every card to a tenth of its present scale while fading it out, and forgets the deck at
// once. The pictures stay on the display until their tweens end.
void Overview::renderCardsHide() {
  if (enlarged_) returnCardBack(false);
  for (DeckCard& c : cards_) {
    // Layouts and running tweens go first, including those that returnCardBack has just started,
    // or they would compete with the shrinking.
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
