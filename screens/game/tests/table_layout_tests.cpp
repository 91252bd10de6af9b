/*
 * Pins down the numbers of the table layout for known screens. calculateGrid is checked for
 * places, the mirrored left-handed table, column counts and insets; tableScales, columnSpacing and
 * backgroundFit are checked alone. Index 0 is the pile nearest the foundations' side, the right
 * edge unless lefthanded is set, and x falls as the index grows. Most expected values are worked
 * out by hand from the screen width, so a changed margin or step in the layout shows up here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "screens/game/table_layout.h"

namespace plenwick {
namespace {

GridInput portrait768() {
  GridInput in;
  in.W = 768, in.H = 1365.333, in.layoutName = "widescreen_vert";
  return in;
}

TEST(GameTableLayout, PortraitEightColumnsOnA768WideScreen) {
  TableGrid g = calculateGrid(portrait768());
  EXPECT_NEAR(g.slots[0].x, 708, 1e-9);
  EXPECT_NEAR(g.columns[0].x, 708, 1e-9);
  // The step is the width over 8.28: 768 / 8.28 = 92.7536. Seven steps down from 708 give 58.72,
  // the last pile's place.
  EXPECT_NEAR(g.slots[0].x - g.slots[1].x, 92.7536, 1e-4);
  EXPECT_NEAR(g.slots[7].x, 58.72, 0.01);
  EXPECT_NEAR(g.columns[7].x, 58.72, 0.01);
  EXPECT_DOUBLE_EQ(g.slots[0].y, 91);
  EXPECT_DOUBLE_EQ(g.columns[0].y, 268);
  EXPECT_DOUBLE_EQ(g.deckSpot.x, g.columns[7].x);
  EXPECT_DOUBLE_EQ(g.scales.card, 0.56);
}

TEST(GameTableLayout, LandscapeWithAndWithoutFullWidth) {
  GridInput in;
  in.W = 1365, in.H = 768, in.layoutName = "widescreen";
  TableGrid narrow = calculateGrid(in);
  // Half the screen plus half the table width, plus 28, minus 60: 682.5 + 587 - 32 = 1237.5. With
  // fullwidth the table grows from 1174 to 1255, which is 1365 - 110, and the same sum gives 1278.
  EXPECT_NEAR(narrow.columns[0].x, 1237.5, 1e-9);
  EXPECT_NEAR(narrow.columns[0].x - narrow.columns[1].x, 1174 / 8.28, 1e-9);
  EXPECT_NEAR(1174 / 8.28, 141.787, 1e-3);
  EXPECT_DOUBLE_EQ(narrow.slots[0].y, 97);
  EXPECT_DOUBLE_EQ(narrow.columns[0].y, 290);
  EXPECT_DOUBLE_EQ(narrow.scales.card, 0.7);
  in.fullwidth = true;
  TableGrid wide = calculateGrid(in);
  EXPECT_NEAR(wide.columns[0].x, 1278, 1e-9);
  EXPECT_NEAR(wide.columns[0].x - wide.columns[1].x, 1255 / 8.28, 1e-9);
}

TEST(GameTableLayout, LeftHandedMirrorsEveryPile) {
  // The second input has seven columns, yet the loop below compares eight, so the unused last
  // place has to be mirrored too.
  for (GridInput in : {portrait768(), GridInput{1365, 768, {}, "widescreen", 7, false, false, false}}) {
    TableGrid right = calculateGrid(in);
    in.lefthanded = true;
    TableGrid left = calculateGrid(in);
    for (int i = 0; i < 8; ++i) {
      EXPECT_NEAR(left.slots[i].x, in.W - right.slots[i].x, 1e-9);
      EXPECT_NEAR(left.columns[i].x, in.W - right.columns[i].x, 1e-9);
    }
    // The mirror check would also pass with the two hands swapped; this fixes which side belongs
    // to the left hand.
    EXPECT_LT(left.columns[0].x, in.W / 2);
  }
}

TEST(GameTableLayout, SevenColumnsUseTheirOwnStepAndShiftTheStashRow) {
  GridInput in = portrait768();
  in.columns = 7;
  TableGrid g = calculateGrid(in);
  // Seven columns divide the width by 7.29 instead of 8.28, so the step widens from 92.75 to about
  // 105.35.
  EXPECT_NEAR(g.columns[0].x - g.columns[1].x, 768 / 7.29, 1e-9);
  EXPECT_NEAR(g.slots[0].x, g.columns[0].x + 8, 1e-9);
  EXPECT_DOUBLE_EQ(g.deckSpot.x, g.columns[6].x);
}

// Five and six columns draw larger cards: they spread over the table so that no card covers
// its neighbour and none leaves the screen.
TEST(GameTableLayout, FewerColumnsSpreadOverTheTableWithoutOverlapping) {
  struct Case {
    int columns;
    double W, H;
    const char* layout;
    bool lefthanded;
  } cases[] = {
      {5, 768, 1365.333, "widescreen_vert", false}, {6, 768, 1365.333, "widescreen_vert", false},
      {5, 768, 1024, "ipad_vert", false},           {6, 768, 1024, "ipad_vert", true},
      {5, 1365.333, 768, "widescreen", false},      {6, 1365.333, 768, "widescreen", true},
  };
  for (const Case& c : cases) {
    GridInput in;
    in.W = c.W, in.H = c.H, in.layoutName = c.layout, in.columns = c.columns, in.lefthanded = c.lefthanded;
    TableGrid g = calculateGrid(in);
    const double half = kCardArtWidth * g.scales.card / 2;
    // Both start beyond any screen edge, so the first card replaces them.
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < c.columns; ++i) {
      lo = std::min(lo, g.columns[i].x - half);
      hi = std::max(hi, g.columns[i].x + half);
      if (i > 0) {
        // Centres more than one card width apart leave a gap; the absolute value serves both
        // hands, whose columns run in opposite directions.
        EXPECT_GT(std::abs(g.columns[i].x - g.columns[i - 1].x), 2 * half) << c.columns << " " << c.layout;
      }
    }
    EXPECT_GT(lo, 0) << c.columns << " " << c.layout;
    EXPECT_LT(hi, c.W) << c.columns << " " << c.layout;
    EXPECT_DOUBLE_EQ(g.deckSpot.x, g.columns[c.columns - 1].x);
    // column 1 stays on the foundations' side
    EXPECT_EQ(g.columns[0].x > c.W / 2, !c.lefthanded) << c.columns << " " << c.layout;
  }
}

TEST(GameTableLayout, InsetsMoveRowsAndNarrowTheTable) {
  GridInput in{1665, 768, {0, 90, 40, 90}, "iphonex", 8, false, false, false};
  in.fullwidth = true;
  TableGrid g = calculateGrid(in);
  // The side insets of 90 each and the fixed 110 come off the width: 1375 is left, which puts the
  // first column at 832.5 + 687.5 - 32 = 1488.
  double T = 1665 - 180 - 110;
  EXPECT_NEAR(g.columns[0].x, 1665 / 2.0 + T / 2 + 28 - 60, 1e-9);
  in.insets.top = 30;
  // The top inset is added to both rows: 97 + 30 = 127 and 290 + 30 = 320.
  EXPECT_DOUBLE_EQ(calculateGrid(in).slots[0].y, 127);
  EXPECT_DOUBLE_EQ(calculateGrid(in).columns[0].y, 320);
}

TEST(GameTableLayout, ScalesByColumnsOrientationAndTheThreeByFourScreen) {
  struct Case {
    int columns;
    bool landscape;
    double W, H, card, mark, row;
  } cases[] = {
      {8, false, 768, 1024, 0.504, 0.639, 268}, {8, false, 768, 1365, 0.56, 0.71, 268},
      {7, true, 1365, 768, 0.78, 0.85, 290},    {6, false, 768, 1365, 0.71, 0.71, 288},
      {6, true, 1365, 768, 0.9, 0.85, 310},     {5, true, 1024, 768, 0.9, 0.765, 290},
      {3, false, 768, 1365, 0.56, 0.71, 268},
  };
  for (const auto& c : cases) {
    // On 768 x 1024 the eight-column scales are nine tenths of the tall screen's: 0.56 becomes
    // 0.504 and 0.71 becomes 0.639. Three columns get the same values as eight.
    TableScales s = tableScales(c.columns, c.landscape, c.W, c.H);
    EXPECT_NEAR(s.card, c.card, 1e-9) << c.columns << " " << c.W;
    EXPECT_NEAR(s.mark, c.mark, 1e-9) << c.columns << " " << c.W;
    EXPECT_NEAR(s.stashCard, c.mark * 0.75, 1e-9);
    EXPECT_DOUBLE_EQ(s.columnRow, c.row);
  }
  EXPECT_NEAR(tableScales(8, false, 768, 1024).stashCard, 0.47925, 1e-12);
}

TEST(GameTableLayout, CompactStackSpacing) {
  struct Case {
    int cards;
    bool compact;
    double spacing;
  } cases[] = {{8, true, 38}, {9, true, 32}, {13, true, 32}, {14, true, 28}, {20, false, 38}, {9, false, 38}};
  // The compact steps change between 8 and 9 cards and between 13 and 14; without compact even 20
  // cards keep 38.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(columnSpacing(c.cards, c.compact), c.spacing) << c.cards;
}

TEST(GameTableLayout, BackgroundCoversTheScreen) {
  BackgroundFit p = backgroundFit(768, 1365.333);
  // This width is 1365.5, just enough for a 1365 screen at scale 1. A portrait screen is scaled by
  // its height over 768, and an 1800 wide one until the picture's width reaches 1800.
  EXPECT_NEAR(p.width, 768 * 1.7779947916666667, 1e-9);
  EXPECT_NEAR(p.scale, 1365.333 / 768, 1e-9);
  EXPECT_DOUBLE_EQ(backgroundFit(1365, 768).scale, 1.0);
  BackgroundFit wide = backgroundFit(1800, 768);
  EXPECT_NEAR(wide.width * wide.scale, 1800, 1e-9);
}

}  // namespace
}  // namespace plenwick
