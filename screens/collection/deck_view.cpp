/*
 * Shows one deck as 52 cards and lets a collected card be enlarged, with arrows and action buttons
 * around it. render fills cards_ through makeDeckCard, then a single layout change flies the cards
 * to their cells. enlarge and returnCardBack form a pair: the first locks the card against layout
 * changes, fades the navigation and fills the overlay layer, and the second undoes all of it.
 * enlarged_ holds the 1-based index of the open card or nothing. hide, turned and an orientation
 * change close an open card through returnCardBack.
 */
#include "screens/collection/deck_view.h"

#include <algorithm>
#include <string>

#include "storage/game_database.h"
#include "modules/tamberlo/display_helpers.h"

namespace plenwick::collection {

namespace t = tuning;
using eng::Prop;

// deck is 1-based. A refused deck returns false before any state changes, so the view on screen
// stays as it was.
bool DeckView::render(int deck, const ShowcaseSpots& spots) {
  if (deck < 1 || deck > static_cast<int>(kit_.blocks.size()) || kit_.blocks[deck - 1].isPlaceholder()) {
    logOnce("no deck block " + std::to_string(deck) + " to open");
    return false;
  }
  kit_.view = View::Deck;
  deck_ = deck;
  const DeckBlock& block = kit_.blocks[deck - 1];
  navigation_.setCloseMode(CloseMode::Blocks);
  navigation_.pointArrowsAtDecks(deck);
  // A deck complete from the start needs no database read; deckProgress gets an empty list along
  // with its block.
  progress_ = deckProgress(block, block.isUnlocked ? std::vector<CollectionCard>{}
                                                   : kit_.app.db_storage->cardsOfType(block.base_type));
  // The flag is written at each opening of a complete deck, not just the first; decks without a
  // locker have none to write.
  if (progress_.complete() && block.base_locker) kit_.app.settings().set(*block.base_locker, std::int64_t{1});
  frame_.setHeaders(block.name, progress_.progress, kDeckSize);
  cards_.clear();
  kit_.layers.cards->removeAll();
  enlarged_.reset();
  // Ascending order matters: each call appends one card, which makes card k sit at cards_[k - 1],
  // as the rest of the class assumes.
  for (int index = 1; index <= kDeckSize; ++index) makeDeckCard(block, index, spots);
  // the showcase cards lie on top, layer 3 uppermost
  for (int layer = 1; layer <= 3; ++layer)
    for (const DeckCard& c : cards_) {
      auto spot = spots.find(c.number);
      if (c.collected && spot != spots.end() && spot->second.layer == layer) c.group->toFront();
    }
  kit_.layouts().changeLayout({}, {.time = tamberlo::TweenTime(t::kFlyTimeMin, t::kFlyTimeMax),
                                   .delay = tamberlo::TweenTime(t::kFlyDelayMin, t::kFlyDelayMax),
                                   .easing = eng::Easing::InOutCubic});
  return true;
}

// A card starts at its showcase spot if it has one and is collected, otherwise scattered and
// slightly turned near the centre. Its final cell is only registered here; render's layout change
// starts the flight.
void DeckView::makeDeckCard(const DeckBlock& deck, int index, const ShowcaseSpots& spots) {
  DeckCard c;
  c.index = index;
  c.number = cardNumberAt(deck, index);
  c.collected = progress_.collected(c.number);
  auto count = progress_.multiplicity.find(c.number);
  c.count = count == progress_.multiplicity.end() ? 0 : count->second;
  if (c.collected) {
    c.group = kit_.makeCard(*kit_.layers.cards, deck, c.number);
  } else {
    c.group = kit_.display().newGroup(kit_.layers.cards.get());
    kit_.display().newImageRect(c.group.get(), "images/collection/card-placeholder.png", t::kPlaceholderWidth,
                                t::kPlaceholderHeight);
  }
  c.group->name = "card " + cardPicture(deck, c.number);
  const double cx = kit_.rt.content().width / 2, cy = kit_.rt.content().height / 2;
  auto spot = spots.find(c.number);
  if (c.collected && spot != spots.end()) {
    c.group->x = cx + spot->second.x;
    c.group->y = cy + spot->second.y;
    c.group->rotation = spot->second.rotation;
    c.group->xScale = c.group->yScale = spot->second.scale;
  } else {
    c.group->x = cx + kit_.random(-t::kScatter, t::kScatter);
    c.group->y = cy + kit_.random(-t::kScatter, t::kScatter);
    c.group->rotation = kit_.random(-t::kScatter, t::kScatter);
  }
  c.fromX = c.group->x, c.fromY = c.group->y, c.fromScale = c.group->xScale;
  // Every layout name gets a cell, so the card has a place after the screen turns. The name stays
  // the detected one even when fittingLayout picks another grid: at a long side of 1024,
  // "widescreen_vert" holds the "ipad_vert" cell, which for card 46 is x -238, y 303.5.
  for (const std::string& name : kSupportedLayouts) {
    const Spot s = cardPlace(fittingLayout(name, kit_.longSide()), index, kit_.longSide());
    kit_.layouts().addLayout(
        c.group, name, {{"xC", s.x}, {"yC", s.y}, {"scale", s.scale}, {"rotation", 0}, {"alpha", 1}});
  }
  if (c.collected) {
    // The listener keeps the index and looks the card up when pressed, because c is a local that
    // is moved into the vector below. While another card is enlarged the press does nothing.
    kit_.onPress(c.group, OverviewKit::Turned::Voids, [this, index] {
      DeckCard& card = cards_[index - 1];
      if (card.enlarged) returnCardBack(true);
      else if (!enlarged_) enlarge(card);
    });
  }
  cards_.push_back(std::move(c));
}

// Steps from index in one direction to the first collected card, without wrapping round. With only
// 3 and 7 collected, going up from 3 gives 7 and going down gives nullopt. step must not be 0, or
// the loop may never end.
std::optional<int> DeckView::neighbour(int index, int step) const {
  for (int i = index + step; i >= 1 && i <= static_cast<int>(cards_.size()); i += step)
    if (cards_[i - 1].collected) return i;
  return std::nullopt;
}

// touched selects the quicker move back. handOver leaves the navigation faded because another card
// is about to be enlarged; that enlarge, or turned, clears the flag.
void DeckView::returnCardBack(bool touched, bool handOver) {
  if (!enlarged_) return;
  DeckCard& card = cards_[*enlarged_ - 1];
  enlarged_.reset();
  stopCardListeners();
  if (card.dark) card.dark->removeSelf();
  card.dark.reset();
  card.enlarged = false;
  // The lock has to go before the layout change at the end, which must move this card along with
  // the others.
  tamberlo::setLockLayout(*card.group, false);
  // the card's growth and the others' dimming end here; the layout move below takes over
  eng::TweenService& tweens = kit_.rt.tweens();
  for (const DeckCard& c : cards_) tweens.cancelAll(c.group.get());
  tweens.cancelAll(navigation_.group().get());
  handOver_ = handOver;
  if (!handOver) tweens.to(navigation_.group(), {{Prop::Alpha, 1}}, {.time = t::kDimMs});
  const bool portrait = kit_.rt.content().height > kit_.rt.content().width;
  for (const eng::ObjectPtr& o : kit_.layers.overlay->children()) {
    // on its way out it takes every touch, so none reaches the navigation beneath it
    tamberlo::setLocked(*o, true);
    if (!o->hasTouchListeners()) o->addTouchListener([](eng::TouchEvent&) { return true; });
    // In portrait buildOverlayArrows moved these arrows outwards, so they slide back over the
    // navigation's own arrows while fading.
    if (portrait && (o == overlayArrows_[0] || o == overlayArrows_[1])) {
      const int side = o == overlayArrows_[0] ? 0 : 1;
      tweens.to(o, {{Prop::X, navigation_.arrow(side).image->x}}, {.time = t::kDimMs});
    }
    tweens.to(o, {{Prop::Alpha, 0}},
              {.time = t::kDimMs, .onComplete = [](eng::DisplayObject& done) { done.removeSelf(); }});
  }
  actions_.clear();
  kit_.layouts().changeLayout(
      {}, {.time = touched ? t::kReturnTouchedMs : t::kReturnMs, .delay = t::kReturnDelayMs,
           .easing = eng::Easing::InOutCubic});
}

// The delay is at most 500 ms and the shrink takes 300, so the last card is gone after 800 ms,
// which is kViewHandOverMs. The groups stay in their layer until their tweens remove them,
// although cards_ is emptied at once.
void DeckView::hide() {
  if (enlarged_) returnCardBack(false);
  eng::TweenService& tweens = kit_.rt.tweens();
  for (DeckCard& c : cards_) {
    // Without its layouts a card has no cell for a later layout change to send it to while it
    // shrinks.
    kit_.layouts().removeLayouts(c.group.get());
    tweens.cancelAll(c.group.get());
    // Relative to the current scale: a card drawn at 0.8 shrinks to 0.08.
    const double s = c.group->xScale / 10;
    tweens.to(c.group, {{Prop::XScale, s}, {Prop::YScale, s}, {Prop::Alpha, 0}},
              {.time = t::kHideMs,
               .delay = static_cast<double>(kit_.random(t::kHideDelayMin, t::kHideDelayMax)),
               .easing = eng::Easing::InOutCubic,
               .onComplete = [](eng::DisplayObject& done) { done.removeSelf(); }});
  }
  cards_.clear();
  deck_ = 0;
}

void DeckView::clear() {
  deck_ = 0;
  cards_.clear();
  enlarged_.reset();
}

// If the turn falls between an arrow's return and its delayed enlarge, no card is open but the
// navigation is still faded. The delayed call drops out when kit_.turns has changed, so the
// navigation must be brought back here.
void DeckView::turned() {
  if (enlarged_) returnCardBack(false);
  if (handOver_) {
    handOver_ = false;
    kit_.rt.tweens().cancelAll(navigation_.group().get());
    kit_.rt.tweens().to(navigation_.group(), {{Prop::Alpha, 1}}, {.time = t::kDimMs});
  }
}

void DeckView::enlarge(DeckCard& card) {
  // The view is checked too, because an arrow's delayed call can arrive after the deck has been
  // left.
  if (enlarged_ || kit_.view != View::Deck) return;
  card.group->toFront();
  card.enlarged = true;
  enlarged_ = card.index;
  handOver_ = false;
  // a move still on its way (the cards flying in, a return) would take the card back to its cell
  kit_.layouts().stopMoves(*card.group);
  tamberlo::setLockLayout(*card.group, true);
  eng::TweenService& tweens = kit_.rt.tweens();
  for (const DeckCard& other : cards_)
    if (other.index != card.index) tweens.to(other.group, {{Prop::Alpha, t::kDimAlpha}}, {.time = t::kDimMs});
  const double cx = kit_.rt.content().width / 2, cy = kit_.rt.content().height / 2;
  tweens.to(card.group,
            {{Prop::X, cx}, {Prop::Y, cy}, {Prop::Rotation, 0}, {Prop::XScale, t::kEnlargedScale},
             {Prop::YScale, t::kEnlargedScale}},
            {.time = t::kEnlargeMs});
  // The rectangle goes into the card's own group at index 0, behind the picture but above the
  // other cards, since the group is in front. It grows with the group, to 8000 units at scale 4.
  // Being hit-testable, it passes a touch beside the picture to the group's press listener, which
  // returns the card.
  card.dark = kit_.display().newRect(nullptr, 0, 0, t::kDarkSide, t::kDarkSide);
  card.group->insertAt(0, card.dark);
  card.dark->fill = {0, 0, 0, 1};
  card.dark->alpha = 0.5;
  card.dark->isHitTestable = true;
  tweens.to(navigation_.group(), {{Prop::Alpha, 0}}, {.time = t::kDimMs});
  buildOverlay(card);
  // Registered only while a card is enlarged; returnCardBack removes it through stopCardListeners.
  orientationListener_ = kit_.app.tamberlo->tamberloEventDispatcher().addEventListener(
      "orientationChanged", [this](const nlohmann::json&) { returnCardBack(false); });
}

void DeckView::buildOverlay(DeckCard& card) {
  // Objects of the previous overlay may still be fading out here.
  kit_.layers.overlay->removeAll();
  actions_.clear();
  buildOverlayArrows(card);
  buildActions();
}

void DeckView::buildOverlayArrows(const DeckCard& card) {
  tamberlo::Display& d = kit_.display();
  eng::Group& overlay = *kit_.layers.overlay;
  const bool portrait = kit_.rt.content().height > kit_.rt.content().width;
  for (int side = 0; side < 2; ++side) {
    const Arrow& nav = navigation_.arrow(side);
    auto copy = d.newImageRect(&overlay, side == 0 ? "images/collection/left-btn.png"
                                                         : "images/collection/right-btn.png",
                               t::kArrowWidth, t::kArrowHeight);
    copy->name = side == 0 ? "enlargedLeft" : "enlargedRight";
    copy->x = nav.image->x, copy->y = nav.image->y;
    copy->xScale = nav.image->xScale, copy->yScale = nav.image->yScale;
    const std::optional<int> next = neighbour(card.index, side == 0 ? -1 : 1);
    copy->alpha = next ? 1 : t::kInactiveAlpha;
    if (next) {
      // The next card is enlarged 500 ms after the press, while the old one needs 300 ms of delay
      // and 300 of movement, so the two overlap by 100 ms. The call is dropped if the screen
      // turned meanwhile or cards_ no longer reaches the target.
      kit_.onPress(copy, OverviewKit::Turned::Voids, [this, target = *next] {
        returnCardBack(false, true);
        kit_.after(t::kNextCardMs, [this, target, turn = kit_.turns] {
          if (turn == kit_.turns && target <= static_cast<int>(cards_.size())) enlarge(cards_[target - 1]);
        });
      });
    } else {
      // A greyed arrow swallows the touch; otherwise it would reach the dark rectangle and close
      // the card.
      copy->addTouchListener([](eng::TouchEvent&) { return true; });
    }
    if (portrait)
      kit_.rt.tweens().to(copy, {{Prop::X, copy->x + (side == 0 ? -t::kArrowOutward : t::kArrowOutward)}},
                          {.time = t::kEnlargeMs});
    overlayArrows_[side] = copy;
  }
}

void DeckView::buildActions() {
  tamberlo::Display& d = kit_.display();
  eng::Group& overlay = *kit_.layers.overlay;
  const eng::ContentArea& content = kit_.rt.content();
  const DeckBlock& deck = kit_.blocks[deck_ - 1];
  const eng::Group& close = navigation_.close();
  for (int i = 0; i < 4; ++i) {
    auto b = d.newImageRect(&overlay, "images/collection/action-btn-" + std::to_string(i + 1) + ".png",
                            t::kActionWidth, t::kActionHeight);
    b->name = "action " + std::to_string(i + 1);
    b->x = content.width / 2 + t::kActionSpacing[i];
    b->y = close.y;
    b->xScale = b->yScale = close.xScale;
    // The rare deck offers only the fourth button, whatever its progress; other decks offer the
    // first three once complete.
    const bool usable = deck.isRare() ? i == 3 : (progress_.complete() && i < 3);
    b->alpha = usable ? 1 : t::kInactiveAlpha;
    if (usable) kit_.onPress(b, OverviewKit::Turned::Voids, [this, i] { onAction(i + 1); });
    else if (deck.isRare() || progress_.complete()) b->addTouchListener([](eng::TouchEvent&) { return true; });
    // an incomplete deck's buttons take no touch: it reaches the dark rectangle and returns the card
    actions_.push_back(b);
  }
  actionsHint_.reset();
  if (!deck.isRare() && !progress_.complete()) {
    // the greyed designs say why, in one line just above them
    const std::string& font = kit_.app.fontsBase.serifBold;
    // Placed by the close button's scale: at 1.09 the line stands 59 * 1.09 + 26 = 90.31 units
    // above that button's centre.
    actionsHint_ = d.newText(&overlay, kit_.app.text("collection_actions_need"), content.width / 2,
                             close.y - t::kActionHeight / 2 * close.yScale - t::kHintGap,
                             {.font = font, .size = t::kHintSize, .align = eng::TextAlign::Center});
    actionsHint_->name = "actionsHint";
    tamberlo::setHexColor(*actionsHint_, "EDE9D9");
    auto shadow = tamberlo::addShadow(*actionsHint_, 1, 2, font, 0, 0, 0, 0.8);
    const double room = content.width - 2 * t::kHintMargin;
    // On a content width of 768 the room is 728, so a text 800 wide is scaled to 0.91. The shadow
    // takes the same factor to stay aligned with it.
    if (actionsHint_->width() > room && shadow)  // a long translation shrinks to the screen
      actionsHint_->xScale = actionsHint_->yScale = shadow->xScale = shadow->yScale = room / actionsHint_->width();
  }
}

// Checks the deck's state again before writing. For the rare deck, card 7 stores 107 under "back".
// For other decks buttons 1, 2 and 3 store overlay_type 0, 2 and 1. The card goes back last,
// because returnCardBack clears the enlarged_ index read here.
void DeckView::onAction(int button) {
  if (!enlarged_) return;
  const DeckBlock& deck = kit_.blocks[deck_ - 1];
  SettingsPort& s = kit_.app.settings();
  if (deck.isRare()) {
    if (button == 4) s.set("back", std::int64_t{100 + *enlarged_});
  } else if (progress_.complete() && button <= 3) {
    s.set("deck_type", deck.base_type);
    s.set("decktype", std::int64_t{0});
    s.set("overlay_type", std::int64_t{button == 1 ? 0 : button == 2 ? 2 : 1});
    if (button == 3) s.set("oldness", std::int64_t{100});
  }
  returnCardBack(false);
}

// A zero handle means no listener, so a repeated call does nothing.
void DeckView::stopCardListeners() {
  if (orientationListener_) kit_.app.tamberlo->tamberloEventDispatcher().removeEventListener(orientationListener_);
  orientationListener_ = 0;
}

}  // namespace plenwick::collection
