#pragma once
// The deck view: the 52 cards of one deck in a grid, flown in from the block's showcase. A
// collected card enlarges in the middle over a dark cover, with arrows to its collected
// neighbours and the actions that choose the deck's design or the card back; it goes back to
// its cell on a touch, an action, a turn of the device or the deck's closing.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/dump_value.h"
#include "engine/core/events.h"
#include "screens/collection/navigation.h"
#include "screens/collection/overview_frame.h"
#include "screens/collection/overview_kit.h"
#include "screens/collection/progress.h"

namespace plenwick::collection {

struct DeckCard {
  int index = 0;  // 1..52
  std::int64_t number = 0;
  int count = 0;
  bool collected = false;
  bool enlarged = false;
  double fromX = 0, fromY = 0, fromScale = 1;  // where it started, before flying to its place
  std::shared_ptr<eng::Group> group;
  std::shared_ptr<eng::Rect> dark;  // behind the enlarged card
};

class DeckView {
 public:
  DeckView(OverviewKit& kit, OverviewFrame& frame, Navigation& navigation)
      : kit_(kit), frame_(frame), navigation_(navigation) {}

  // Shows the deck at 1-based `deck`, its collected showcase cards starting from their `spots`;
  // false (and a line in the log) when there is no such deck to show.
  bool render(int deck, const ShowcaseSpots& spots);
  // The cards shrink away; the view holds no deck from here on.
  void hide();
  // No deck, no card: the screen is shown afresh.
  void clear();
  // A turn of the device: the enlarged card goes back first, so that the turn's move is the one
  // every object makes, and a hand-over under way is given up.
  void turned();
  // Ends the enlarged card's listener (the screen is leaving).
  void stopCardListeners();

  // "deck", "cards", "actions", "enlargedArrows" and "actionsHint".
  void dump(eng::DumpValue& j) const;

 private:
  void makeDeckCard(const DeckBlock& deck, int index, const ShowcaseSpots& spots);
  std::optional<int> neighbour(int index, int step) const;
  void enlarge(DeckCard& card);
  void buildOverlay(DeckCard& card);
  // The arrows to the collected neighbours, over the navigation's.
  void buildOverlayArrows(const DeckCard& card);
  // The four designs' buttons where the close button stands, and why they are greyed.
  void buildActions();
  void onAction(int button);
  // `handOver`: an overlay arrow closes the card for its neighbour, so the navigation stays out.
  void returnCardBack(bool touched, bool handOver = false);

  OverviewKit& kit_;
  OverviewFrame& frame_;
  Navigation& navigation_;
  int deck_ = 0;  // 1-based; 0 none
  DeckProgress progress_;
  std::vector<DeckCard> cards_;
  std::optional<int> enlarged_;  // index of the enlarged card
  std::shared_ptr<eng::Image> overlayArrows_[2];
  std::vector<std::shared_ptr<eng::Image>> actions_;
  std::shared_ptr<eng::Text> actionsHint_;  // why an incomplete deck's actions are greyed
  int orientationListener_ = 0;  // the library's "orientationChanged" returns the enlarged card
  bool handOver_ = false;  // an overlay arrow closed the card; its neighbour opens next
};

}  // namespace plenwick::collection
