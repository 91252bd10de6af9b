#include "screens/game/drag_controller.h"

#include <algorithm>

#include "screens/game/game_tuning.h"

namespace plenwick {

using model::PileKind;

namespace {
constexpr const char* kShadowPicture = "images/card-shadow.png";
}  // namespace

DragController::DragController(eng::Runtime& rt, model::GameSession& session, TableView& table,
                               eng::Group& pilesLayer, std::function<void(int, bool)> released)
    : rt_(rt), session_(session), pilesLayer_(pilesLayer), table_(table), released_(std::move(released)) {
  // the shadow keeps its size through a drag: drawn scaled once, then only moved
  shadowGroup_ = table_.display().newGroup(&pilesLayer);
  shadowGroup_->name = "shadow";
  shadowGroup_->keptAsPicture = true;
  shadow_ = table_.display().newImageRect(shadowGroup_.get(), kShadowPicture, kShadowArtWidth, kShadowArtHeight);
  shadow_->anchorY = 0;
  shadow_->isVisible = false;
  // hidden until the first pick-up: read off the event thread now, not in the pick-up's frame
  rt_.images().prefetch({kShadowPicture});
  lift_ = table_.display().newGroup(&pilesLayer);
  lift_->name = "lifted run";
  lift_->keptAsPicture = true;
}

eng::Point DragController::placeOf(const CardView& c) {
  const eng::Group& g = *c.group();
  const eng::Group* lift = g.parent();
  if (!lift || !lift->keptAsPicture) return {g.x, g.y};
  return {lift->x + g.x, lift->y + g.y};
}

std::vector<int> DragController::cardsOnTop(const model::Table& table, int cardIndex) {
  const model::Card& c = table.card(cardIndex);
  if (c.position != PileKind::stack) return {};
  const std::vector<int>& pile = table.pile(c.pile());
  auto it = std::find(pile.begin(), pile.end(), cardIndex);
  return it == pile.end() ? std::vector<int>{} : std::vector<int>(it + 1, pile.end());
}

bool DragController::onCardTouch(CardView& c, const eng::TouchEvent& e) {
  // while a card is held, its touch comes here alone (see pickUp)
  if (dragging()) return onScreenTouch(e);
  if (e.phase == eng::Phase::Began) {
    c.doubleTapArmed = c.doubleTapArmed || c.canDoubleTap;
    if (c.canPick && !movingTarget_) movingTarget_ = c.cardIndex();
  }
  return false;
}

bool DragController::onScreenTouch(const eng::TouchEvent& e) {
  switch (e.phase) {
    case eng::Phase::Began:
      if (movingTarget_ && handsFree_) pickUp(e);
      break;
    case eng::Phase::Moved:
      if (dragging()) {
        lift_->x = e.x - touchStart_.x;
        lift_->y = e.y - touchStart_.y;
        follow();
      }
      break;
    case eng::Phase::Ended:
    case eng::Phase::Cancelled:
      if (dragging()) release();
      else movingTarget_.reset();
      break;
    default: break;
  }
  return true;
}

void DragController::pickUp(const eng::TouchEvent& e) {
  handsFree_ = false;
  const int moving = *movingTarget_;
  CardView& c = table_.card(moving);
  const model::Card& m = session_.table().card(moving);
  eng::Group& pile = table_.pileGroup(m.pile());
  pile.toFront();
  for (int i = 1; i <= model::kCardCount; ++i) table_.card(i).canPick = table_.card(i).canDoubleTap = false;
  table_.stopFlight(c);
  pickMark_ = {c.group()->x, c.group()->y};
  // The rest of this touch belongs to the drag: released over a control, it must not press it.
  rt_.setFocus(c.group().get());
  touchStart_ = {e.x, e.y};
  // The shadow's proportions are those of a card drawn at scale 1; the card on screen is
  // smaller, so the shadow shrinks with it, and the run it covers is measured as drawn (the
  // cards of a dragged run are 38 units apart whatever their scale).
  const double cardScale = c.group()->yScale;
  const double cardHeight = kCardArtHeight * cardScale;
  const int n = static_cast<int>(cardsOnTop(session_.table(), moving).size());
  const double runFactor = m.position == PileKind::stack ? (cardHeight + kDragSpacing * n) / cardHeight : 1.0;
  const double scale = tuning::kShadowOversize * kShadowArtWidth / kCardArtWidth * cardScale;
  shadow_->xScale = scale;
  shadow_->yScale = scale * runFactor;
  pilesLayer_.insertAt(pilesLayer_.indexOf(&pile), shadowGroup_);  // under the moving pile's cards
  shadow_->isVisible = true;
  leftPile_ = &pile;
  pile.keptAsPicture = true;
  // the run rides above its pile, as the raised pile did: the k-th card on the moving one 38
  // units lower, whatever the column's spacing
  lifted_ = cardsOnTop(session_.table(), moving);
  lifted_.insert(lifted_.begin(), moving);
  lift_->x = lift_->y = 0;
  lift_->toFront();
  follow();
}

// Every frame: the run stays in the lift, each card in its place there (a pass that placed a
// card in its pile meanwhile does not take it from the finger), and the shadow leans.
void DragController::follow() {
  if (!dragging()) return;
  for (std::size_t k = 0; k < lifted_.size(); ++k) {
    CardView& card = table_.card(lifted_[k]);
    if (card.group()->parent() != lift_.get()) {
      table_.stopFlight(card);
      lift_->insertAt(k, card.group());
    }
    card.group()->x = pickMark_.x;
    card.group()->y = pickMark_.y + kDragSpacing * static_cast<double>(k);
  }
  const eng::Point at = placeOf(table_.card(*movingTarget_));
  const eng::ContentArea& screen = rt_.content();
  const double halfW = screen.width / 2, halfH = screen.height / 2;
  const double topEdge = at.y - kCardArtHeight * table_.card(*movingTarget_).group()->yScale / 2;
  shadowGroup_->x = at.x + tuning::kShadowShift * (at.x - halfW) / halfW;
  shadowGroup_->y = topEdge + tuning::kShadowShift * (at.y - halfH) / halfH;
}

void DragController::putDown() {
  for (int index : lifted_) {
    CardView& card = table_.card(index);
    if (card.group()->parent() != lift_.get()) continue;  // placed elsewhere meanwhile
    const eng::Point at = placeOf(card);
    table_.pileGroup(session_.table().card(index).pile()).insert(card.group());
    card.group()->x = at.x;
    card.group()->y = at.y;
  }
  lifted_.clear();
  lift_->x = lift_->y = 0;
  if (leftPile_) leftPile_->keptAsPicture = false;  // it changes from now on: drawn as usual
  leftPile_ = nullptr;
}

// The columns in number order, then (for a card alone) the stash slots; the first whose box
// holds the point and that takes the card receives it. The run's own pile is no target:
// dropping it there puts it back.
bool DragController::dropOn(int moving, eng::Point drop) {
  const model::PileRef from = session_.table().card(moving).pile();
  for (int col = 1; col <= session_.options().columns; ++col)
    if (!(from == model::column(col)) && table_.boxHolds(model::column(col), drop))
      if (session_.dropOnColumn(moving, col)) return true;
  if (!cardsOnTop(session_.table(), moving).empty()) return false;
  for (int slot = 1; slot <= model::kStashSlotCount; ++slot)
    if (!(from == model::stashSlot(slot)) && table_.boxHolds(model::stashSlot(slot), drop))
      if (session_.dropOnStash(moving, slot)) return true;
  return false;
}

void DragController::letGo() {
  handsFree_ = true;
  if (movingTarget_ && rt_.focus() == table_.card(*movingTarget_).group().get()) rt_.setFocus(nullptr);
}

void DragController::release() {
  letGo();
  shadow_->isVisible = false;
  const int moving = *movingTarget_;
  const eng::Point drop = placeOf(table_.card(moving));
  putDown();
  released_(moving, dropOn(moving, drop));
  movingTarget_.reset();
}

void DragController::abandon() {
  letGo();
  putDown();
  shadow_->isVisible = false;
  movingTarget_.reset();
}

}  // namespace plenwick
