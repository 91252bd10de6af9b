// The deck view's enlarged card: a collected card brought to the middle over a dark cover, with
// arrows to its collected neighbours and the actions that choose the deck's design or the card back.
#include <string>

#include "screens/collection/overview.h"
#include "modules/tamberlo/display_helpers.h"

namespace plenwick::collection {

namespace t = tuning;
using eng::Prop;

// Does nothing while a card is already enlarged or another view is shown, so there is one enlarged
// card at a time. It lifts the card's group to the front, fades the rest, builds the overlay and
// then adds the two listeners that send the card back; stopCardListeners removes them again.
void Overview::enlarge(DeckCard& card, bool) {
  if (enlarged_ || view_ != "deck") return;
  card.group->toFront();
  card.enlarged = true;
  enlarged_ = card.index;
  handOver_ = false;
  // a move still on its way (the cards flying in, a return) would take the card back to its cell
  app_.tamberlo->layouts().stopMoves(*card.group);
  // The card's place is now the middle of the screen instead of its cell, so layouts must leave it
  // alone until it returns.
  tamberlo::setLockLayout(*card.group, true);
  for (const DeckCard& other : cards_)
    if (other.index != card.index)
      rt_.tweens().to(other.group, {{Prop::Alpha, t::kDimAlpha}}, {.time = t::kDimMs});
  rt_.tweens().to(card.group,
                  {{Prop::X, rt_.content().width / 2}, {Prop::Y, rt_.content().height / 2}, {Prop::Rotation, 0},
                   {Prop::XScale, t::kEnlargedScale}, {Prop::YScale, t::kEnlargedScale}},
                  {.time = t::kEnlargeMs});
  // The cover becomes the first child of the card's own group, so it lies behind the picture but,
  // the group being in front, over the other cards. It also moves and scales with the group.
  card.dark = app_.tamberlo->display().newRect(nullptr, 0, 0, t::kDarkSide, t::kDarkSide);
  card.group->insertAt(0, card.dark);
  card.dark->fill = {0, 0, 0, 1};
  card.dark->alpha = 0.5;
  // Touches outside the card have to land on the cover: buildOverlay gives an incomplete deck's
  // buttons no listener and counts on the touch reaching it.
  card.dark->isHitTestable = true;
  rt_.tweens().to(navigation_, {{Prop::Alpha, 0}}, {.time = t::kDimMs});
  buildOverlay(card);
  // onAction ends by dispatching this event through closeCard, so a chosen action and a turn of
  // the device both return the card by the same call, with no touch and no hand-over.
  closeCardListener_ = gameEventDispatcher_.addEventListener("closeCard", [this](const nlohmann::json&) {
    returnCardBack(false);
  });
  orientationListener_ = app_.tamberlo->tamberloEventDispatcher().addEventListener(
      "orientationChanged", [this](const nlohmann::json&) { returnCardBack(false); });
}

// Starts from an empty overlay for each card, because the arrows' targets depend on the card's
// index. The arrows are copies of the navigation's, which fades to nothing meanwhile, and actions_
// ends up with button i + 1 at index i.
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
    // Place and scale are read from the live arrow, so the copy starts exactly over it in whatever
    // layout is current.
    copy->x = nav.image->x, copy->y = nav.image->y;
    copy->xScale = nav.image->xScale, copy->yScale = nav.image->yScale;
    // The result is empty when there is no card to go to on that side; the arrow is then drawn
    // dimmed.
    const std::optional<int> next = neighbour(card.index, side == 0 ? -1 : 1);
    copy->alpha = next ? 1 : t::kInactiveAlpha;
    if (next) {
      onPress(copy, Turned::Voids, [this, target = *next] {
        returnCardBack(false, true);
        // The neighbour opens after a pause because enlarge refuses while a card is still
        // enlarged. A turn of the device in between changes turns_ and drops the hand-over.
        // Targets are 1-based, so target 7 opens cards_[6]; the size check covers cards that were
        // cleared during the wait.
        after(t::kNextCardMs, [this, target, turn = turns_] {
          if (turn == turns_ && target <= static_cast<int>(cards_.size())) enlarge(cards_[target - 1], false);
        });
      });
    } else {
      // An arrow without a neighbour still swallows its touch, which would otherwise fall through
      // to the cover behind it.
      copy->addTouchListener([](eng::TouchEvent&) { return true; });
    }
    // In portrait the arrows slide apart as the card grows, the left one by a negative offset and
    // the right one by a positive one.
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
    // A rare deck offers button 4 alone, since it can only supply a card back. An ordinary deck
    // offers buttons 1 to 3, and only once it is complete; at 51 of 52 cards all four are greyed.
    const bool usable = deck.isRare() ? i == 3 : (progress_.complete() && i < 3);
    b->alpha = usable ? 1 : t::kInactiveAlpha;
    if (usable) onPress(b, Turned::Voids, [this, i] { onAction(i + 1); });
    else if (deck.isRare() || progress_.complete()) b->addTouchListener([](eng::TouchEvent&) { return true; });
    // an incomplete deck's buttons take no touch: it reaches the dark rectangle and returns the card
    actions_.push_back(b);
  }
  actionsHint_.reset();
  if (!deck.isRare() && !progress_.complete()) {
    // the greyed designs say why, in one line just above them
    actionsHint_ = d.newText(overlay_.get(), app_.text("collection_actions_need"), rt_.content().width / 2,
                             close_->y - t::kActionHeight / 2 * close_->yScale - t::kHintGap,
                             {.font = app_.fontsBase.serifBold, .size = t::kHintSize, .align = eng::TextAlign::Center});
    actionsHint_->name = "actionsHint";
    tamberlo::setHexColor(*actionsHint_, "EDE9D9");
    auto shadow = tamberlo::addShadow(*actionsHint_, 1, 2, app_.fontsBase.serifBold, 0, 0, 0, 0.8);
    const double room = rt_.content().width - 2 * t::kHintMargin;
    if (actionsHint_->width() > room && shadow)  // a long translation shrinks to the screen
      actionsHint_->xScale = actionsHint_->yScale = shadow->xScale = shadow->yScale = room / actionsHint_->width();
  }
}

// Stores the choice first and then closes the card. The deck's kind and progress are tested again
// here, so a button that doesn't suit the deck changes no setting.
void Overview::onAction(int button) {
  if (!enlarged_) return;
  const DeckBlock& deck = blocks_[deck_ - 1];
  SettingsPort& s = app_.settings();
  if (deck.isRare()) {
    // The stored back is 100 plus the card's index, so card 7 is saved as 107.
    if (button == 4) s.set("back", std::int64_t{100 + *enlarged_});
  } else if (progress_.complete() && button <= 3) {
    s.set("deck_type", deck.base_type);
    s.set("decktype", std::int64_t{0});
    // The values do not follow the buttons' order: button 1 stores 0, button 2 stores 2 and button
    // 3 stores 1.
    s.set("overlay_type", std::int64_t{button == 1 ? 0 : button == 2 ? 2 : 1});
    // Buttons 1 and 2 leave the stored oldness as it was.
    if (button == 3) s.set("oldness", std::int64_t{100});
  }
  closeCard();
}

void Overview::closeCard() { gameEventDispatcher_.dispatchEvent("closeCard"); }

// The listeners sit on two different dispatchers, so each id must go back to its own. Zeroing the
// ids makes a second call harmless, as when hide runs again from destroy.
void Overview::stopCardListeners() {
  if (closeCardListener_) gameEventDispatcher_.removeEventListener(closeCardListener_);
  if (orientationListener_) app_.tamberlo->tamberloEventDispatcher().removeEventListener(orientationListener_);
  closeCardListener_ = orientationListener_ = 0;
}

}  // namespace plenwick::collection
