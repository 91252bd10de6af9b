// Small positions built by hand: lost ones the solver proves lost, and wins that need the rare
// rules (a run lifted by three empty columns, a card taken back off its foundation).
#include <gtest/gtest.h>

#include <algorithm>

#include "solver/tests/solver_fixture.h"

namespace plenwick::solver::testing {
namespace {

struct LostCase {
  const char* name;
  Layout layout;
};

// Hearts are out and all red, so no heart takes another; the other suits are home unless named.
const LostCase kLostCases[] = {
    {"no move at all: cells full, every top red, the Kings at home have nowhere to go",
     {.columns = {{"AH", "2H"}, {"3H", "10H"}, {"4H", "JH"}, {"5H", "QH"}, {"KH"}},
      .cells = {"6H", "7H", "8H", "9H"},
      .home = {0, 13, 13, 13}}},
    {"one free cell and a few moves, none of which digs out the Ace",
     {.columns = {{"AH", "8H", "7H"}, {"10H", "6H"}, {"5H", "JH"}, {"10S", "JS", "QS", "KS", "9H", "QH"}, {"KH"}},
      .cells = {"2H", "3H", "4H"},
      .home = {0, 13, 13, 9}}},
};

TEST(CraftedPositions, LostPositionsAreProvedLost) {
  for (const LostCase& lost : kLostCases) {
    SCOPED_TRACE(lost.name);
    const Position position{tableOf(lost.layout), 5, false};
    EXPECT_EQ(bruteForceWinnable(position, 2000000), std::optional<bool>(false)) << "the case itself";
    const SolveResult result = solve(position);
    EXPECT_EQ(result.verdict, Verdict::notWinnable);
    EXPECT_TRUE(result.moves.empty());
  }
}

// A twelve-card run on the two Aces; four stuck hearts fill the cells. Only three empty columns
// (no limit) let the run move off the Aces: two empty columns and a cell freed by putting a heart
// in a column allow 8 cards at most.
Layout runOnTheAces() {
  return {.columns = {{"9H", "AS", "AD", "KS", "QD", "JS", "10D", "9S", "8D", "7S", "6D", "5S", "4D", "3S", "2D"},
                      {"KD", "QS", "JD", "10S", "9D", "8S", "7D", "6S", "5D", "4S", "3D", "2S"}},
          .cells = {"10H", "JH", "QH", "KH"},
          .home = {8, 0, 13, 0}};
}

TEST(CraftedPositions, ARunMovesWholeOnlyBecauseThreeColumnsAreEmpty) {
  const model::Table table = tableOf(runOnTheAces());
  const SolveResult result = solve({table, 5, false});
  ASSERT_EQ(result.verdict, Verdict::winnable);
  SessionReplay replay(table, 5);
  bool movedTheRun = false;
  for (const SolverMove& move : result.moves) {
    const model::MoveCapacity capacity = replay.session().capacity();
    if (move.count > 8) {
      movedTheRun = true;
      EXPECT_EQ(capacity.emptyColumns, 3);
      EXPECT_EQ(capacity.emptyCells, 0);
    }
    ASSERT_TRUE(replay.drop(move));
  }
  EXPECT_TRUE(movedTheRun);
  EXPECT_TRUE(replay.isWon());
}

TEST(CraftedPositions, WithUnlimitedMoveTheRunGoesAtOnceAndTheScreenTakesIt) {
  // Two empty columns and full cells allow 4 cards by the limit; the setting lifts it.
  const model::Table table = tableOf(
      {.columns = {{"9H", "AS", "AD", "KS", "QD", "JS", "10D", "9S", "8D", "7S", "6D", "5S", "4D", "3S", "2D"},
                   {"KD", "QS", "JD", "10S", "9D", "8S", "7D", "6S", "5D", "4S", "3D", "2S"},
                   {"10C", "JC", "QC", "KC"}},
       .cells = {"10H", "JH", "QH", "KH"},
       .home = {8, 0, 9, 0}});
  const SolveResult result = solve({table, 5, true});
  ASSERT_EQ(result.verdict, Verdict::winnable);
  ASSERT_FALSE(result.moves.empty());
  EXPECT_TRUE(std::any_of(result.moves.begin(), result.moves.end(), [](const SolverMove& m) { return m.count == 12; }))
      << "the run of twelve moves in one go";
  SessionReplay replay(table, 5, true);
  EXPECT_EQ(replay.dropAll(result.moves), result.moves.size());
  EXPECT_TRUE(replay.isWon());
}

TEST(CraftedPositions, TheOnlyWinTakesACardBackOffItsFoundation) {
  // The Eight of hearts can only leave the Ace for the Nine of spades, which lies at home; the
  // Ten of hearts takes that Nine.
  const model::Table table = tableOf({.columns = {{"AH", "8H"}, {"6H", "10H"}, {"7H", "JH"},
                                                  {"10S", "JS", "QS", "KS", "9H", "QH"}, {"KH"}},
                                      .cells = {"2H", "3H", "4H", "5H"},
                                      .home = {0, 13, 13, 9}});
  const SolveResult result = solve({table, 5, false});
  ASSERT_EQ(result.verdict, Verdict::winnable);
  ASSERT_FALSE(result.moves.empty());
  const SolverMove first{card("9S"), model::stashSlot(1), model::column(2), 1};
  EXPECT_EQ(result.moves.front(), first);
  SessionReplay replay(table, 5);
  EXPECT_EQ(replay.dropAll(result.moves), result.moves.size());
  EXPECT_TRUE(replay.isWon());
}

}  // namespace
}  // namespace plenwick::solver::testing
