#pragma once
// The overview's navigation: the two arrows at the bottom corners, which turn the pages of
// blocks in the blocks view and go to the neighbouring decks in the deck view, and the close
// button between them, which leaves for the menu or goes back to the blocks. What a press
// does is the screen's business; this part draws the buttons and keeps their state.
#include <functional>
#include <memory>

#include "engine/core/dump_value.h"
#include "screens/collection/overview_kit.h"

namespace plenwick::collection {

// What the arrows move through: pages of blocks ("navigate") or decks ("collection_view").
enum class ArrowAction { Pages, Decks };
// Where the close button goes: to the menu ("menu") or back to the blocks ("collections").
enum class CloseMode { Menu, Blocks };

struct Arrow {
  std::shared_ptr<eng::Image> image;
  ArrowAction action = ArrowAction::Pages;
  bool active = false;
  int target = 0;  // the deck view's neighbour, 1-based; 0 none
};

class Navigation {
 public:
  struct Presses {
    std::function<void(int side)> arrow;  // 0 left, 1 right
    std::function<void()> close;
  };
  Navigation(OverviewKit& kit, Presses presses) : kit_(kit), presses_(std::move(presses)) {}

  // The buttons drawn afresh for the blocks page now shown.
  void draw();
  // The arrows' places and the close button's in every layout, inside the safe area.
  void placeEdges(const eng::SafeArea& inset);

  // The blocks view: the page of blocks a layout holds and the page shown.
  void fitPageSize() { pageSize_ = collection::pageSize(kit_.layout()); }
  int pageSize() const { return pageSize_; }
  int pageStart() const { return pageStart_; }
  // Turns to the first page (left) or the second (right).
  void turnPage(int side);
  // The arrows turn pages: each is active where there is a page on its side.
  void pointArrowsAtPages();
  void applyPageRule();
  // The deck view: the arrows go to the neighbouring decks of `deck` (1-based) that exist.
  void pointArrowsAtDecks(int deck);
  void setCloseMode(CloseMode mode);
  CloseMode closeMode() const { return closeMode_; }

  const Arrow& arrow(int side) const { return arrows_[side]; }
  const eng::Group& close() const { return *close_; }
  // The arrows and the close button, dimmed together while a card is enlarged.
  const std::shared_ptr<eng::Group>& group() const { return kit_.layers.navigation; }

  // "arrows", "close" and "navigationAlpha".
  void dump(eng::DumpValue& j) const;

 private:
  void setArrow(int side, bool active);

  OverviewKit& kit_;
  Presses presses_;
  int pageSize_ = 6;
  int pageStart_ = 0;
  int lastRealDeck_ = 0;
  Arrow arrows_[2];  // left, right
  std::shared_ptr<eng::Group> close_;
  std::shared_ptr<eng::Text> closeLabel_;
  CloseMode closeMode_ = CloseMode::Menu;
};

}  // namespace plenwick::collection
