/*
 * Draws the two arrows and the close button and decides where each arrow may lead. The arrows work
 * in one of two modes, pages of blocks or neighbouring decks, and both end in setArrow, which
 * keeps an arrow's state, brightness and lock in step. A press is only reported through the
 * callbacks given at construction; the owner then turns the page or points the arrows anew.
 * Drawing stores places for every layout first and applies the current one last.
 */
#include "screens/collection/navigation.h"

#include "modules/tamberlo/display_helpers.h"
#include "screens/collection/overview_frame.h"

namespace plenwick::collection {

namespace t = tuning;

namespace {

constexpr const char* kArrowPictures[2] = {"images/collection/left-btn.png", "images/collection/right-btn.png"};
// the navigation's distance from the bottom corners and the bottom edge
constexpr double kArrowInset = 80, kArrowBottom = 78, kCloseBottom = 72;

}  // namespace

// Rebuilds the buttons in page mode with the close button leading to the menu, whatever they
// showed before. The page shown is kept, as pageStart_ is not touched.
void Navigation::draw() {
  tamberlo::Layouts& layouts = kit_.layouts();
  eng::Group& layer = *group();
  // The old buttons' layouts are dropped while they are still children of the layer; after
  // removeAll they could not be found through it.
  layouts.removeLayouts(&layer);
  layer.removeAll();
  // The page size and the last real deck must be fresh before applyPageRule, which compares them.
  fitPageSize();
  lastRealDeck_ = kit_.decks.lastRealDeck();
  tamberlo::Display& d = kit_.display();
  for (int side = 0; side < 2; ++side) {
    Arrow& a = arrows_[side];
    a.image = d.newImageRect(&layer, kArrowPictures[side], t::kArrowWidth, t::kArrowHeight);
    a.image->name = side == 0 ? "left" : "right";
    a.action = ArrowAction::Pages;
    a.target = 0;
    kit_.onPress(a.image, [this, side] { presses_.arrow(side); });
  }
  close_ = d.newGroup(&layer);
  close_->name = "close";
  d.newImageRect(close_.get(), "images/main-menu-btn.png", t::kCloseWidth, t::kCloseHeight);
  const std::string& font = kit_.app.fontsBase.serifBold;
  closeLabel_ = d.newText(close_.get(), kit_.app.text("menu_caps"), 0, -3,
                          {.font = font, .size = t::kCloseLabelSize, .align = eng::TextAlign::Center});
  tamberlo::setHexColor(*closeLabel_, "EDE9D9");
  tamberlo::addShadow(*closeLabel_, 1, 2, font, 0, 0, 0, 0.6);
  kit_.onPress(close_, [this] { presses_.close(); });
  closeMode_ = CloseMode::Menu;
  kit_.placeEdges();
  // Must come after onPress, which unlocks each arrow: this locks again the ones that lead
  // nowhere.
  applyPageRule();
  layouts.setLayout();
}

// Stores the places without moving anything; setLayout applies them. Insets are added to the fixed
// distances, so with 44 on the left the left arrow stands 124 from its edge.
void Navigation::placeEdges(const eng::SafeArea& inset) {
  tamberlo::Layouts& layouts = kit_.layouts();
  // landscape screens have no room below the blocks' second row for the home indicator's inset
  auto bottom = [&](const std::string& name) { return isPortraitLayout(name) ? inset.bottom : 0.0; };
  for (int side = 0; side < 2; ++side)
    placeInEveryLayout(layouts, arrows_[side].image, [&](const std::string& name) {
      return tamberlo::Placement{{side == 0 ? "xL" : "xR", kArrowInset + (side == 0 ? inset.left : inset.right)},
                                 {"yB", kArrowBottom + bottom(name)},
                                 {"scale", isPortraitLayout(name) ? t::kArrowScalePortrait : t::kArrowScale}};
    });
  placeInEveryLayout(layouts, close_, [&](const std::string& name) {
    return tamberlo::Placement{{"xC", 0}, {"yB", kCloseBottom + bottom(name)},
                               {"scale", isPortraitLayout(name) ? t::kCloseScalePortrait : t::kCloseScale}};
  });
}

// There are two pages: with six blocks to a page the start is 0 or 6. The arrows are not refreshed
// here, so applyPageRule or pointArrowsAtPages has to follow.
void Navigation::turnPage(int side) {
  fitPageSize();
  pageStart_ = side == 0 ? 0 : pageSize_;
}

void Navigation::pointArrowsAtPages() {
  for (Arrow& a : arrows_) a.action = ArrowAction::Pages, a.target = 0;
  applyPageRule();
}

// With six blocks to a page and 9 as the last real deck, the first page lights the right arrow and
// the second the left. With 6 as the last real deck neither is lit.
void Navigation::applyPageRule() {
  setArrow(0, pageStart_ > 0);
  setArrow(1, pageStart_ == 0 && lastRealDeck_ > pageSize_);
}

void Navigation::pointArrowsAtDecks(int deck) {
  const int count = static_cast<int>(kit_.blocks.size());
  for (int side = 0; side < 2; ++side) {
    const int target = deck + (side == 0 ? -1 : 1);
    // The count is tested before the block is read, so the last deck never indexes past the end. A
    // placeholder counts as no neighbour, and deck 1 has none on its left.
    const bool exists = side == 0 ? deck > 1 : target <= count && !kit_.blocks[target - 1].isPlaceholder();
    arrows_[side].action = ArrowAction::Decks;
    arrows_[side].target = exists ? target : 0;
    setArrow(side, exists);
  }
}

// The state is recorded even before the arrow is drawn; only the picture's look and lock need an
// image.
void Navigation::setArrow(int side, bool active) {
  Arrow& a = arrows_[side];
  a.active = active;
  if (!a.image) return;
  a.image->alpha = active ? 1 : t::kInactiveAlpha;
  // an inactive arrow gives no feedback, so it never acts
  tamberlo::setLocked(*a.image, !active);
}

void Navigation::setCloseMode(CloseMode mode) {
  closeMode_ = mode;
  if (closeLabel_) {
    const std::string text = kit_.app.text(mode == CloseMode::Menu ? "menu_caps" : "collection_caps");
    closeLabel_->setText(text);
    // The shadow is a text of its own and would keep the old word.
    if (auto shadow = tamberlo::shadowOf(*closeLabel_)) shadow->setText(text);
  }
}

}  // namespace plenwick::collection
