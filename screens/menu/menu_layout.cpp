/*
 * Picks one of two constant tables by orientation and derives each position from it and the screen
 * size. The suits and the main buttons hang off the logo, so moving the logo moves them too; the
 * bottom row is measured from the screen's edges.
 */
#include "screens/menu/menu_layout.h"

#include <algorithm>

#include "screens/menu/menu_tuning.h"

namespace plenwick {

namespace {

namespace t = menu_tuning;

// The figures that differ between the two orientations.
struct OrientationFigures {
  double sizeFactor, spacingFactor;
  double logoDx, logoY;      // the logo's x from the centre, y as a share of H
  double suitsUp, suitsScale;
  double firstButtonBelow;   // the first button below the logo, as a share of H
  const char* background;
  double bgWidth, bgHeight;
};

// Values are matched to the fields by position, so a field added or moved must change in both
// tables.
constexpr OrientationFigures kLandscape{1, 1, -10, 0.318, 120, 1, 0.208, "images/main-menu-bg-hor", 1366, 768};
constexpr OrientationFigures kPortrait{1.1, 1.16, 0, 0.292, 117, 0.86, 0.202, "images/main-menu-bg-vert", 768, 1366};

}  // namespace

MenuPlacement placeMenu(const MenuLayoutInput& in) {
  MenuPlacement p;
  const double W = in.W, H = in.H;
  // A square screen counts as portrait.
  p.landscape = W > H;
  const OrientationFigures& f = p.landscape ? kLandscape : kPortrait;
  p.sizeFactor = f.sizeFactor;
  p.spacingFactor = f.spacingFactor;

  p.background = f.background;
  p.backgroundWidth = f.bgWidth;
  p.backgroundHeight = f.bgHeight;
  // The larger ratio covers both sides: at 1024 x 768 the ratios are about 0.75 and 1, so scale 1
  // is used and the picture overhangs 171 units left and right.
  p.backgroundSpot = {W / 2, H / 2, std::max(W / f.bgWidth, H / f.bgHeight)};

  p.logo = {W / 2 + f.logoDx, f.logoY * H, 1};
  p.suits = {p.logo.x, p.logo.y - f.suitsUp, f.suitsScale};
  const double firstY = p.logo.y + f.firstButtonBelow * H;
  // With H 768 in landscape the logo is at 244.2 and the buttons at about 404, 502 and 600; in
  // portrait the step grows to 113.68.
  for (int i = 0; i < 3; ++i) p.buttons[i] = {W / 2, firstY + i * t::kMainButtonStep * f.spacingFactor, f.sizeFactor};

  // Only portrait lifts the row by the bottom inset.
  p.rowY = p.landscape ? H - t::kRowFromBottomLandscape : H - t::kRowFromBottomPortrait - in.safeBottom;
  for (int i = 0; i < 4; ++i) p.socialX[i] = t::kSocialCentreX + t::kSocialOffsets[i];
  const double rightCentre = W - t::kRightGroupFromRight;
  p.ourGamesX = rightCentre + t::kOurGamesOffset;
  p.statX = rightCentre;
  p.cupX = rightCentre + t::kCupOffset;

  p.versionRight = W - in.safeRight - t::kVersionRightMargin;
  p.versionTop = in.safeTop + t::kVersionBelowTop;
  return p;
}

}  // namespace plenwick
