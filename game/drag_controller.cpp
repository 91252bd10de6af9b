#include "game/drag_controller.h"

#include <algorithm>

#include "game/game_tuning.h"

namespace plenwick {

using model::PileKind;

DragController::DragController(eng::Runtime& rt, model::GameSession& session, TableView& table,
                               eng::Group& pilesLayer, std::function<void(int, bool)> released)
    : rt_(rt), session_(session), table_(table), released_(std::move(released)) {
  shadow_ = table_.display().newImageRect(&pilesLayer, "images/card-shadow.png", kShadowArtWidth, kShadowArtHeight);
  shadow_->anchorY = 0;
  shadow_->isVisible = false;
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
        CardView& c = table_.card(*movingTarget_);
        c.group()->x = pickMark_.x + (e.x - touchStart_.x);
        c.group()->y = pickMark_.y + (e.y - touchStart_.y);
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
  pile.insertAt(0, shadow_);  // in the moving pile, under its cards
  shadow_->isVisible = true;
  follow();
}

void DragController::follow() {
  if (!dragging()) return;
  CardView& c = table_.card(*movingTarget_);
  const double x = c.group()->x, y = c.group()->y;
  int k = 0;
  for (int index : cardsOnTop(session_.table(), *movingTarget_)) {
    ++k;
    CardView& above = table_.card(index);
    table_.stopFlight(above);
    above.group()->x = x;
    above.group()->y = y + kDragSpacing * k;
  }
  const eng::ContentArea& screen = rt_.content();
  const double halfW = screen.width / 2, halfH = screen.height / 2;
  const double topEdge = y - kCardArtHeight * c.group()->yScale / 2;
  shadow_->x = x + tuning::kShadowShift * (x - halfW) / halfW;
  shadow_->y = topEdge + tuning::kShadowShift * (y - halfH) / halfH;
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
  const eng::Point drop{table_.card(moving).group()->x, table_.card(moving).group()->y};
  released_(moving, dropOn(moving, drop));
  movingTarget_.reset();
}

void DragController::abandon() {
  letGo();
  movingTarget_.reset();
}

}  // namespace plenwick
