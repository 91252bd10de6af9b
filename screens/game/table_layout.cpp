/*
 * Computes the table's geometry from screen size, insets, column count and settings, as plain
 * functions that keep no state. calculateGrid first takes the scales and row heights from
 * tableScales, then works out the usable width, the first column and the step between columns, and
 * mirrors the result for left-handed play. columnSpacing and backgroundFit stand apart from the
 * grid and are asked for separately by the table's view.
 */
#include "screens/game/table_layout.h"

#include <algorithm>

namespace plenwick {

namespace {

struct ScaleRow {
  double cardPortrait, cardLandscape, markPortrait, markLandscape, rowPortrait, rowLandscape;
};

// Any count other than 5, 6 or 7 gets the eight-column row, so an unexpected value still yields
// usable scales.
ScaleRow scaleRow(int columns) {
  switch (columns) {
    case 7: return {0.64, 0.78, 0.71, 0.85, 268, 290};
    case 6: return {0.71, 0.9, 0.71, 0.85, 288, 310};
    case 5: return {0.86, 1.0, 0.71, 0.85, 268, 290};
    default: return {0.56, 0.7, 0.71, 0.85, 268, 290};
  }
}

constexpr double kStashCardFactor = 0.75;
constexpr double kNarrowTable = 1284;    // the table's width on wide landscape screens without fullwidth
constexpr double kWideScreen = 1200;
constexpr double kLandscapeControls = 110;  // room for the button column
constexpr double kLandscapeShift = 28;
constexpr double kBackgroundAspect = 1.7779947916666667;

}  // namespace

TableScales tableScales(int columns, bool landscape, double W, double H) {
  ScaleRow r = scaleRow(columns);
  TableScales s;
  s.card = landscape ? r.cardLandscape : r.cardPortrait;
  s.mark = landscape ? r.markLandscape : r.markPortrait;
  // The comparison is exact, so a side of 1023.5 would not count. The row heights are not reduced.
  if (W == 1024 || H == 1024) {
    s.card *= 0.9;
    s.mark *= 0.9;
  }
  // Taken from the mark after the nine-tenths step, so it shrinks along with it: for eight columns
  // at 768 by 1024 the mark is 0.71 * 0.9 = 0.639 and the stash card 0.479.
  s.stashCard = s.mark * kStashCardFactor;
  s.stashRow = landscape ? 97 : 91;
  s.columnRow = landscape ? r.rowLandscape : r.rowPortrait;
  return s;
}

// Column 1 is the rightmost and later ones step to the left. With eight columns, a "vert" layout,
// W = 768, H = 1024 and no insets, T is 768, the first column stands at 384 + 384 - 60 = 708, the
// step is 768 / 8.28 = 92.75, and column 8 lands at about 58.7.
TableGrid calculateGrid(const GridInput& in) {
  TableGrid g;
  g.landscape = in.W > in.H;
  g.scales = tableScales(in.columns, g.landscape, in.W, in.H);

  const double left = in.insets.left, right = in.insets.right;
  double T = in.W - left - right;
  if (!in.fullwidth && g.landscape && in.W > kWideScreen) T = kNarrowTable - left - right;
  g.raise = (in.upsideDown && !g.landscape && in.insets.bottom > 0) ? in.insets.bottom : 0;
  double shift = 0;
  // A layout without "vert" in its name gives up width to the button column, and the table's
  // centre moves right to make up for it.
  if (in.layoutName.find("vert") == std::string::npos) {
    T -= kLandscapeControls;
    shift = kLandscapeShift;
  }
  const double gap = in.W == 1024 ? 45 : 60;
  double columnX1 = in.W / 2 + T / 2 + shift - gap;
  double slotX1 = columnX1;
  double slotStep = T / 8.28, columnStep = T / 8.28;
  if (in.columns == 7) {
    columnStep = T / 7.29;
    slotX1 += 8;
  } else if (in.columns == 5 || in.columns == 6) {
    // Fewer, larger columns spread over the whole table, centred on it; at the eight-column
    // step their cards would overlap and hide each other's indexes.
    columnStep = T / (in.columns + 0.28);
    columnX1 = in.W / 2 + shift + (in.columns - 1) * columnStep / 2;
  }
  // Mirrors the table about the screen's middle. Position and step must change together: the first
  // column at 708 of 768 goes to 60, and the negated step makes the later columns run to the
  // right.
  if (in.lefthanded) {
    slotStep = -slotStep;
    columnStep = -columnStep;
    slotX1 = in.W - slotX1;
    columnX1 = in.W - columnX1;
  }
  const double top = in.insets.top;
  for (std::size_t i = 0; i < g.slots.size(); ++i) g.slots[i] = {slotX1 - i * slotStep, g.scales.stashRow + top};
  for (std::size_t i = 0; i < g.columns.size(); ++i)
    g.columns[i] = {columnX1 - i * columnStep, g.scales.columnRow + top};
  // The deck stands on the last column in play. A count out of range falls back to the last column
  // of all, which keeps the index inside the array.
  const bool inPlay = in.columns >= model::kMinColumns && in.columns <= model::kColumnCount;
  g.deckSpot = g.columns[static_cast<std::size_t>(inPlay ? in.columns : model::kColumnCount) - 1];
  return g;
}

// The spacing applies to the whole column, so one more card can shorten it: in compact mode 13
// cards span 12 * 32 = 384 units, but 14 span 13 * 28 = 364.
double columnSpacing(int cards, bool compactStack) {
  if (compactStack && cards >= 14) return 28;
  if (compactStack && cards >= 9) return 32;
  return 38;
}

// The picture is sized to the shorter side and then scaled evenly until it covers the screen. At
// 768 by 1024 it is 1365.5 by 768 with scale 1.333, so it is drawn 1024 high and its sides run
// past the screen. In landscape the height fits already, and it grows only when the screen is
// wider than the picture.
BackgroundFit backgroundFit(double W, double H) {
  BackgroundFit f;
  double S = std::min(W, H);
  f.width = S * kBackgroundAspect;
  f.height = S;
  if (W <= H) f.scale = H / W;                       // portrait
  else f.scale = W > f.width ? W / f.width : 1.0;    // landscape
  return f;
}

}  // namespace plenwick
