#pragma once
// The drawn table: the background, the empty-pile marks, one group per pile and the 52 cards in
// them. It knows where every pile stands (the grid) and moves cards between piles; which moves
// are allowed is the model's business, and it reads the model's table only to draw it.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/dump_value.h"
#include "engine/core/runtime.h"
#include "screens/game/card_view.h"
#include "model/deal.h"
#include "model/table.h"
#include "screens/game/table_layout.h"
#include "modules/tamberlo/display_factory.h"
#include "card_art/deck_design.h"
#include "context/card_art.h"

namespace plenwick {

struct TableLayers {
  eng::Group& background;
  eng::Group& marks;
  eng::Group& piles;
};

// How the cards and the table look, fixed when the screen is built.
struct TableLook {
  art::DeckDesign design;
  art::OverlayLook overlay;
  std::string backSequence;
  int background = 1;         // "images/bg<n>.jpg"
  bool compactStack = false;  // long columns overlap more
};

// How cards travel to a pile.
struct Glide {
  double ms = 0;  // 0: they jump
  eng::Easing easing = eng::Easing::InOutCubic;
  double delay = 0;     // before the first card starts
  double stagger = 0;   // added to the delay before each further card
  bool toBase = false;  // land on the pile's base position (the deal, a resume), not on the card's place
};

class TableView {
 public:
  TableView(tamberlo::Display& display, const CardArt& art, const model::Table& table, TableLayers layers);

  // The background, the marks and the 52 cards at the deck spot, face down, each with its tilt.
  // `wire` attaches a card's touch and tap handlers.
  void build(const TableLook& look, const TableGrid& grid, double W, double H, model::DealRandom& random,
             const std::function<void(CardView&)>& wire);
  // A copy of the card's face in `parent`, for showing where it could go.
  std::unique_ptr<CardView> ghostOf(int cardIndex, eng::Group& parent);
  // A new grid (a turn of the device): background, marks and the deck pile's cards move at once.
  void setGrid(const TableGrid& grid, double W, double H);
  const TableGrid& grid() const { return grid_; }
  tamberlo::Display& display() { return display_; }
  // The table background, which takes the table's double tap.
  eng::Image& background() { return *background_; }

  CardView& card(int cardIndex) { return *cards_[slotOf(cardIndex)]; }
  const CardView& card(int cardIndex) const { return *cards_[slotOf(cardIndex)]; }
  eng::Group& pileGroup(const model::PileRef& pile);
  eng::Point pilePosition(const model::PileRef& pile) const;
  // Where a card put on the pile now would lie.
  eng::Point landingSpot(const model::PileRef& pile) const;
  // Draws the pile above all the others.
  void raisePile(const model::PileRef& pile) { pileGroup(pile).toFront(); }

  // Every move, undo, sweep, deal and resume: the cards join the pile's group in this order and
  // travel to their places in it (or to its base); cards bound for a stash slot take its scale.
  void moveCards(const std::vector<int>& cards, const model::PileRef& to, const Glide& glide);
  // Stops the card's glide or flight; a dealt card shows its face from then on.
  void stopFlight(CardView& c);

  // The re-evaluation pass's drawing: column cards to their fanned places (gliding over `ms`
  // when withMovement) at the column scale, stash cards to their slots at the slot scale; every
  // handler off.
  void layOutColumns(bool withMovement, double ms);
  void layOutStash(bool withMovement);

  // Whether the drop point lies strictly inside the pile's box: its top card's art size, or its
  // mark's when empty, at scale 1.
  bool boxHolds(const model::PileRef& pile, eng::Point p) const;
  void setColumnMarksShown(int columns, bool shown);
  // No card is gliding or flying.
  bool cardsAtRest() const;

  eng::DumpValue dumpMarks() const;  // "columnMarks", "slotMarks", "deckSpot" and "scales"

 private:
  static std::size_t slotOf(int cardIndex) { return static_cast<std::size_t>(cardIndex - 1); }
  eng::Point placeInPile(const model::PileRef& pile, std::size_t place) const;
  void layOutPile(const model::PileRef& ref, bool withMovement, std::optional<double> glideMs);
  void buildMarks();
  void readAhead(const TableLook& look, const std::string& backgroundFile);
  void placeMarks();
  void fitBackground(double W, double H);

  tamberlo::Display& display_;
  eng::Runtime& rt_;
  const CardArt& art_;
  const model::Table& table_;
  TableLayers layers_;
  bool compact_ = false;
  TableLook look_;
  TableGrid grid_;
  std::shared_ptr<eng::Image> background_;
  std::array<std::shared_ptr<eng::Image>, model::kColumnCount> columnMarks_;
  std::array<std::shared_ptr<eng::Image>, model::kStashSlotCount> slotMarks_;
  std::shared_ptr<eng::Rect> deckMark_, deckoutMark_;
  std::array<std::shared_ptr<eng::Group>, model::kColumnCount> columnGroups_;
  std::array<std::shared_ptr<eng::Group>, model::kStashSlotCount> stashGroups_;
  std::shared_ptr<eng::Group> deckGroup_, deckoutGroup_;
  std::array<std::unique_ptr<CardView>, model::kCardCount> cards_;  // by cardIndex − 1
};

}  // namespace plenwick
