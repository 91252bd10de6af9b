#pragma once
// Where the overview puts its blocks and cards in each screen shape, as offsets from the
// screen's centre, and the figures of its animations.
#include <string>
#include <vector>

namespace plenwick::collection {

inline const std::vector<std::string> kSupportedLayouts = {"widescreen", "widescreen_vert", "ipad",    "ipad_vert",
                                                           "ultrawide",  "ultrawide_vert",  "iphonex", "iphonex_vert"};

struct Spot {
  double x = 0, y = 0, scale = 1;
};

// The tall portrait grids (four rows of blocks, seven of cards) need a screen this long. A
// shorter portrait screen that still detects as "widescreen_vert" (every ratio from 0.7 to 1 but
// 3:4's: 4:5, 5:6, 9:10, ...) takes the 3:4 grid instead, six blocks a page, so that nothing runs
// under the headers, the navigation or off the screen.
inline constexpr double kTallGridNeeds = 1100;
inline constexpr double kThreeByFourLength = 1024;  // the 3:4 grid's own screen; a shorter one draws it smaller
inline constexpr double kThreeByFourEdges = 274;    // of that length, the headers' and the navigation's share
std::string fittingLayout(const std::string& detected, double longSide);

// Blocks a page holds in the layout: 6 or 8.
int pageSize(const std::string& layout);
bool isPortraitLayout(const std::string& layout);
// The place of block i (0..7) of a page; `longSide` is the content area's longer side.
Spot blockPlace(const std::string& layout, int place, double longSide);
// The place of deck card k (1..52).
Spot cardPlace(const std::string& layout, int index, double longSide);
// The top edge of the higher of the two first rows, of blocks and of cards, as an offset from
// the screen's centre: the headers stand above it.
double gridTop(const std::string& layout, double longSide);

namespace tuning {
// the blocks page
inline constexpr double kBlockWidth = 336, kBlockHeight = 240;
inline constexpr double kTitleSize = 60, kSubtitleSize = 36, kDeckNameSize = 28, kCounterSize = 24;
inline constexpr double kBlockFadeMs = 300, kBlockToCentreMs = 500;
// a block's showcase: three cards at these offsets, turns and scale
inline constexpr double kShowcaseX[3] = {-39, 11, 51}, kShowcaseY[3] = {45, 27, 35}, kShowcaseTurn[3] = {-15, -7, 7};
inline constexpr double kShowcaseScale = 0.95;
inline constexpr double kShowcaseOverlayAlpha = 0.75;
inline constexpr double kShowcaseShadowShift = 15;
inline constexpr double kShowcaseStartScale = 2.2;  // a deck card the size of a showcase card
// the deck view
inline constexpr double kCardWidth = 68;          // a collected card's picture, in units
inline constexpr double kCardArtWidth = 160, kCardArtHeight = 250;
inline constexpr double kPlaceholderWidth = 73, kPlaceholderHeight = 113;
inline constexpr double kHeaderGridGap = 6;       // between the sub-title and the first row below it
inline constexpr double kHeaderTopGap = 2;        // between the safe area's top and a title pushed up
inline constexpr int kScatter = 10;               // units and degrees around the centre a card starts from
inline constexpr int kFlyDelayMin = 300, kFlyDelayMax = 500, kFlyTimeMin = 300, kFlyTimeMax = 500;
inline constexpr int kHideDelayMin = 100, kHideDelayMax = 500;
inline constexpr double kHideMs = 300;            // the shrink of a hidden card
inline constexpr double kViewHandOverMs = 800;    // cards hidden, then the next view drawn
// enlarging a card
inline constexpr double kEnlargedScale = 4, kEnlargeMs = 500, kDimMs = 300, kDimAlpha = 0.5;
inline constexpr double kDarkSide = 2000;         // the dark rectangle behind an enlarged card
inline constexpr double kActionSpacing[4] = {-165, -55, 55, 165};
inline constexpr double kActionWidth = 112, kActionHeight = 118;
inline constexpr double kArrowOutward = 10;       // portrait screens: the overlay arrows move out
inline constexpr double kHintSize = 26, kHintGap = 26, kHintMargin = 20;  // the line over greyed actions
inline constexpr double kNextCardMs = 500;        // an overlay arrow: close, then enlarge the neighbour
inline constexpr double kReturnDelayMs = 300, kReturnMs = 300, kReturnTouchedMs = 200;
// navigation
inline constexpr double kArrowWidth = 108, kArrowHeight = 111, kArrowScale = 0.92, kArrowScalePortrait = 1.1;
inline constexpr double kCloseWidth = 298, kCloseHeight = 103, kCloseScale = 0.91, kCloseScalePortrait = 1.09;
inline constexpr double kCloseLabelSize = 36;
inline constexpr double kInactiveAlpha = 0.5;
inline constexpr double kBackKeyDelayMs = 200;
inline constexpr double kTurnMs = 300;
// the award
inline constexpr double kAwardSoundMs = 100, kAwardDelayMs = 300, kAwardGrowMs = 500, kAwardHoldMs = 1000;
inline constexpr double kAwardDarkFadeMs = 200, kAwardShrinkMs = 500, kAwardFadeMs = 300, kAwardScale = 4;
}  // namespace tuning

}  // namespace plenwick::collection
