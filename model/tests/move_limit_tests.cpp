// How many cards may move at once, and the order of the column acceptance tests.
#include <gtest/gtest.h>

#include "model/move_rules.h"
#include "model/tests/table_layout.h"

namespace plenwick::model {
namespace {

using testing::cardOf;
using testing::Layout;
using testing::tableOf;

// Columns 1..columns each hold one card unless listed as empty; cells 5..8 are filled
// unless listed as empty.
Table tableWithEmpty(int columns, std::vector<int> emptyColumns, std::vector<int> emptyCells) {
  // Eight columns and four cells need at most twelve cards, so the list cannot run out. The index
  // advances only when a pile is filled, which keeps every card in a single place.
  const char* fillers[] = {"11", "12", "13", "14", "15", "16", "17", "18", "21", "22", "23", "24"};
  int next = 0;
  Layout layout;
  for (int i = 1; i <= columns; ++i) {
    if (std::find(emptyColumns.begin(), emptyColumns.end(), i) == emptyColumns.end()) {
      layout.push_back({column(i), {fillers[next++]}});
    }
  }
  for (int slot = kFirstCell; slot <= kStashSlotCount; ++slot) {
    if (std::find(emptyCells.begin(), emptyCells.end(), slot) == emptyCells.end()) {
      layout.push_back({stashSlot(slot), {fillers[next++]}});
    }
  }
  return tableOf(layout);
}

// The limit is one more than the empty cells, doubled for each empty column. With E=2 and F=3 that
// is (3 + 1) * 2 * 2 = 16.
TEST(ModelMoveLimit, FollowsTheTableOfEmptyColumnsAndEmptyCells) {
  // expected[E][F]
  const int expected[3][5] = {{1, 2, 3, 4, 5}, {2, 4, 6, 8, 10}, {4, 8, 12, 16, 20}};
  // Entry f lists f empty cells, and entry e below lists e empty columns, so the loop counters
  // match the indexes of the expected table.
  const std::vector<int> cellsByCount[] = {{}, {5}, {5, 6}, {5, 6, 7}, {5, 6, 7, 8}};
  const std::vector<int> columnsByCount[] = {{}, {3}, {3, 8}};
  for (int e = 0; e <= 2; ++e) {
    for (int f = 0; f <= 4; ++f) {
      const Table table = tableWithEmpty(8, columnsByCount[e], cellsByCount[f]);
      EXPECT_EQ(countAvailableMoves(table, 8, false), expected[e][f]) << "E=" << e << " F=" << f;
    }
  }
}

// Doubling would give a finite 1 * 8 = 8 in the first case, so the result shows that the limit is
// dropped at three empty columns, even with no free cell.
TEST(ModelMoveLimit, ThreeOrMoreEmptyColumnsLiftTheLimit) {
  EXPECT_EQ(countAvailableMoves(tableWithEmpty(8, {1, 2, 3}, {}), 8, false), kNoMoveLimit);
  EXPECT_EQ(countAvailableMoves(tableWithEmpty(8, {1, 2, 3, 4, 5}, {5}), 8, false), kNoMoveLimit);
}

TEST(ModelMoveLimit, CountsOnlyTheColumnsInPlayButAllFourCells) {
  // Five columns in play: columns 6..8 are always empty and do not count.
  const Table table = tableWithEmpty(5, {}, {5, 6, 7, 8});
  EXPECT_EQ(countCapacity(table, 5).emptyColumns, 0);
  EXPECT_EQ(countCapacity(table, 5).emptyCells, 4);
  EXPECT_EQ(countAvailableMoves(table, 5, false), 5);
}

// Without the flag these tables would allow 1 card and (1 + 1) * 2 = 4 cards.
TEST(ModelMoveLimit, UnlimitedMoveOverridesEveryCount) {
  EXPECT_EQ(countAvailableMoves(tableWithEmpty(8, {}, {}), 8, true), kNoMoveLimit);
  EXPECT_EQ(countAvailableMoves(tableWithEmpty(8, {2}, {6}), 8, true), kNoMoveLimit);
}

// A value outside 5 to 8 plays eight columns. That includes 0, which is what a missing setting
// reads as.
TEST(ModelColumnsInPlay, OnlyFiveToEightColumnsArePlayed) {
  const std::pair<long long, int> cases[] = {{5, 5}, {6, 6}, {7, 7}, {8, 8}, {0, 8}, {4, 8}, {9, 8}, {-1, 8}};
  for (const auto& [setting, columns] : cases) EXPECT_EQ(columnsInPlay(setting), columns) << setting;
}

// stackLen is the number of cards that move together, the named card included, and it is what gets
// compared with limit.
struct ColumnCase {
  const char* card;
  int stackLen;
  const char* targetTop;  // nullptr: empty column
  int limit;
  bool accepted;
  bool warned;
  const char* why;
};

// 34 on 35 shows the order of the tests. With three cards and a limit of two it warns, but as a
// single card within the limit it is refused without a warning, so the limit has to be looked at
// first.
TEST(ModelCheckValid, TestsTheLimitBeforeTheRank) {
  const ColumnCase cases[] = {
      {"34", 1, "15", 1, true, false, "a fitting single card"},
      {"34", 2, "15", 2, true, false, "a run exactly at the limit"},
      {"34", 3, "15", 2, false, true, "a run over the limit warns"},
      {"34", 3, "35", 2, false, true, "the warning comes even where the rank does not fit"},
      {"34", 3, nullptr, 2, false, true, "an empty column does not lift the limit"},
      {"34", 1, "35", 1, false, false, "a wrong colour is refused silently"},
      {"113", 1, nullptr, 1, true, false, "an empty column takes an Ace"},
      {"412", 4, nullptr, 4, true, false, "an empty column takes a King with its run"},
      {"412", 1, "113", 1, false, false, "nothing goes on an Ace"},
      {"34", 12, "15", kNoMoveLimit, true, false, "no limit"},
  };
  for (const ColumnCase& c : cases) {
    Card card = makeCard(cardOf(c.card));
    // There is no table behind the card here, so the run length is set by hand.
    card.stackLen = c.stackLen;
    // The target is a named local so that its address stays valid during the call. For an empty
    // column nullptr is passed and the blank card goes unused.
    const Card target = c.targetTop ? makeCard(cardOf(c.targetTop)) : Card{};
    // A count rather than a flag, so that a warning raised twice for one drop would fail the test.
    int warnings = 0;
    const bool accepted = checkValid(card, c.targetTop ? &target : nullptr, c.limit, [&] { ++warnings; });
    EXPECT_EQ(accepted, c.accepted) << c.why;
    EXPECT_EQ(warnings, c.warned ? 1 : 0) << c.why;
  }
}

}  // namespace
}  // namespace plenwick::model
