#include "screens/collection/collection_layout.h"

#include <algorithm>
#include <cmath>

namespace plenwick::collection {

namespace {

struct Grid {
  int columns;
  double x0, dx, y0, dy, scale;
  bool shiftedByD;  // the first row moves up by d on screens of a middling length
};

bool isAny(const std::string& layout, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (layout == n) return true;
  return false;
}

// 30 units when the longer side lies strictly between 1200 and 1360 units, else 0.
double middleShift(double longSide) { return longSide > 1200 && longSide < 1360 ? 30 : 0; }

struct ShapeGrids {
  const char* layouts[2];  // the second may be null
  Grid blocks, cards;
};

// The first row is the fallback ("ipad", "widescreen" and any layout not named).
const ShapeGrids kGrids[] = {
    {{"ipad", "widescreen"}, {3, -336, 336, -96, 238, 1, false}, {13, -462, 77, -159, 116, 1, false}},
    {{"ipad_vert", nullptr}, {2, -172, 342, -221, 238, 1, false}, {9, -317, 79, -284, 117.5, 1, false}},
    {{"widescreen_vert", nullptr}, {2, -172, 342, -346, 246, 1, true}, {8, -313, 89.5, -401, 139.5, 1.19, true}},
    {{"iphonex", "ultrawide"}, {4, -504, 336, -96, 238, 1, false}, {13, -492, 82, -159, 116, 1, false}},
    {{"iphonex_vert", "ultrawide_vert"}, {2, -183, 367, -413, 278, 1.08, true}, {8, -324, 92.55, -472, 157.5, 1.2, true}},
};

const ShapeGrids& gridsOf(const std::string& layout) {
  for (const ShapeGrids& g : kGrids)
    for (const char* name : g.layouts)
      if (name && layout == name) return g;
  return kGrids[0];
}

// The 3:4 portrait grid is laid out for a screen 1024 units long. A shorter one (4:5, 9:10) keeps
// that screen's room for the headers and the navigation whole and draws the grid smaller about
// the centre in what is left.
double shrink(const std::string& layout, double longSide) {
  if (layout != "ipad_vert" || longSide >= kThreeByFourLength) return 1.0;
  return (longSide - kThreeByFourEdges) / (kThreeByFourLength - kThreeByFourEdges);
}

}  // namespace

std::string fittingLayout(const std::string& detected, double longSide) {
  const bool tallGrid = isAny(detected, {"widescreen_vert", "iphonex_vert", "ultrawide_vert"});
  return tallGrid && longSide < kTallGridNeeds ? "ipad_vert" : detected;
}

int pageSize(const std::string& layout) { return isAny(layout, {"ipad", "ipad_vert", "widescreen"}) ? 6 : 8; }

bool isPortraitLayout(const std::string& layout) { return layout.size() > 5 && layout.ends_with("_vert"); }

Spot blockPlace(const std::string& layout, int place, double longSide) {
  const Grid& g = gridsOf(layout).blocks;
  const int c = place % g.columns, r = place / g.columns;
  const double d = g.shiftedByD ? middleShift(longSide) : 0;
  const double k = shrink(layout, longSide);
  return {k * (g.x0 + g.dx * c), k * (g.y0 - d + g.dy * r), k * g.scale};
}

Spot cardPlace(const std::string& layout, int index, double longSide) {
  const Grid& g = gridsOf(layout).cards;
  const int i = index - 1;
  int shift = 0;  // the short last row sits in the middle
  if (g.columns == 9 && i >= 45) shift = 1;
  if (g.columns == 8 && i >= 48) shift = 2;
  const int r = i / g.columns, c = (i + shift) % g.columns;
  const double d = g.shiftedByD ? middleShift(longSide) : 0;
  const double k = shrink(layout, longSide);
  return {k * (g.x0 + g.dx * c), k * (g.y0 - d + g.dy * r), k * g.scale};
}

double gridTop(const std::string& layout, double longSide) {
  using namespace tuning;
  const Spot block = blockPlace(layout, 0, longSide), card = cardPlace(layout, 1, longSide);
  const double cardHeight = std::max(kPlaceholderHeight, kCardWidth * kCardArtHeight / kCardArtWidth);
  return std::min(block.y - kBlockHeight / 2 * block.scale, card.y - cardHeight / 2 * card.scale);
}

}  // namespace plenwick::collection
