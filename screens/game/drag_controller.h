#pragma once
// Dragging a card or a run: the pick-up, the cards and the shadow following the finger, and the
// drop on the first pile whose box holds it and that takes it. At most one drag runs at a time.
// The lifted run rides in a group of its own above the piles, kept as one picture, and the cards
// left in its pile are kept as one picture too while it moves: a frame of the drag copies two
// pictures and draws the shadow between them rather than drawing every card again.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/dump_value.h"
#include "engine/core/events.h"
#include "engine/core/runtime.h"
#include "model/game_session.h"
#include "screens/game/table_view.h"

namespace plenwick {

class DragController {
 public:
  // `released` runs after every release, once a move was made or refused, with the card that
  // was dragged; the screen then plays the move's consequences and its re-evaluation pass.
  DragController(eng::Runtime& rt, model::GameSession& session, TableView& table, eng::Group& pilesLayer,
                 std::function<void(int cardIndex, bool accepted)> released);

  // The per-card handler: a touch beginning on a card that may be picked up marks it as the
  // one to move. It leaves the touch to the screen-wide handler.
  bool onCardTouch(CardView& c, const eng::TouchEvent& e);
  // The screen-wide handler: pick-up, following and release. It takes every touch.
  bool onScreenTouch(const eng::TouchEvent& e);
  // Once a frame: the cards on the moving card follow it, and the shadow leans with it.
  // (The run rides in the lift from the pick-up on; a card a pass put back in its pile
  // meanwhile is taken back.)
  void follow();
  // Drops whatever drag was under way without a move (the victory takes the table).
  void abandon();

  bool dragging() const { return movingTarget_.has_value() && !handsFree_; }
  std::optional<int> movingTarget() const { return movingTarget_; }
  eng::DumpValue dumpShadow() const;

  // The cards lying on the card in its column, bottom to top (none outside a column).
  static std::vector<int> cardsOnTop(const model::Table& table, int cardIndex);
  // Where a card stands in the piles' coordinates, lifted or not.
  static eng::Point placeOf(const CardView& c);

 private:
  void pickUp(const eng::TouchEvent& e);
  void release();
  // The hand is free again and the touch no longer held by the card.
  void letGo();
  bool dropOn(int moving, eng::Point drop);
  // Puts the lifted cards back into their pile where they stand, and the lift away.
  void putDown();

  eng::Runtime& rt_;
  model::GameSession& session_;
  eng::Group& pilesLayer_;
  TableView& table_;
  std::function<void(int, bool)> released_;
  std::shared_ptr<eng::Group> shadowGroup_;  // holds the shadow; moved as one picture
  std::shared_ptr<eng::Image> shadow_;
  std::shared_ptr<eng::Group> lift_;  // the lifted run, moved by the finger's displacement
  std::vector<int> lifted_;           // its cards, bottom to top
  eng::Group* leftPile_ = nullptr;    // the pile it was lifted from, kept as a picture meanwhile
  std::optional<int> movingTarget_;
  bool handsFree_ = true;
  eng::Point pickMark_, touchStart_;
};

}  // namespace plenwick
