// Seeded deals solved and played through the game screen's model to the win; the cap and
// repeatability.
#include <gtest/gtest.h>

#include "solver/tests/solver_fixture.h"

namespace plenwick::solver::testing {
namespace {

// The same seed stands beside several column counts below (2 with 8, 7 and 6), so a deal is named
// by the pair and not by the seed alone.
struct SeededDeal {
  std::uint32_t seed;
  int columns;
};

// Seeds whose deals the solver wins, at every number of columns.
const SeededDeal kWonDeals[] = {
    {1, 8}, {2, 8}, {3, 8}, {2, 7}, {3, 7}, {1, 6}, {2, 6}, {22, 5}, {219, 5}, {285, 5},
};

// Two paths meet here: the solver works on the table from dealtTable, while the replay deals for
// itself from the same seed. A solver move that the session's rules refuse shows up as a dropAll
// count below the number of moves.
TEST(DealSolutions, SeededDealsAreWonMoveByMoveThroughTheGameModel) {
  for (const SeededDeal& deal : kWonDeals) {
    SCOPED_TRACE("seed " + std::to_string(deal.seed) + ", " + std::to_string(deal.columns) + " columns");
    const SolveResult result = solve({dealtTable(deal.seed, deal.columns), deal.columns, false});
    ASSERT_EQ(result.verdict, Verdict::winnable);
    SessionReplay replay(deal.seed, deal.columns);
    EXPECT_EQ(replay.dropAll(result.moves), result.moves.size());
    EXPECT_TRUE(replay.isWon());
  }
}

// Deals that the cap once left unknown (Freecell Solver won them, by moves legal here), then a
// sample of seeds at every number of columns: each is won or proved lost at the game's cap, and
// each win plays out through the game screen's model. scripts/solver-sweep runs seeds 1..1000.
TEST(DealSolutions, HardDealsAndASampleOfSeedsAreDecidedAtTheGamesCap) {
  // Two hard deals plus 4 column counts times 25 seeds make 102 deals, each solved under the
  // default cap of 300000 positions.
  std::vector<SeededDeal> deals = {{581, 7}, {474, 6}};
  for (int columns = 5; columns <= 8; ++columns)
    for (std::uint32_t seed = 1; seed <= 25; ++seed) deals.push_back({seed, columns});
  for (const SeededDeal& deal : deals) {
    SCOPED_TRACE("seed " + std::to_string(deal.seed) + ", " + std::to_string(deal.columns) + " columns");
    const SolveResult result = solve({dealtTable(deal.seed, deal.columns), deal.columns, false});
    EXPECT_NE(result.verdict, Verdict::unknown);
    // A deal proved lost has passed once its verdict is known; it has no moves to replay.
    if (result.verdict != Verdict::winnable) continue;
    SessionReplay replay(deal.seed, deal.columns);
    EXPECT_EQ(replay.dropAll(result.moves), result.moves.size());
    EXPECT_TRUE(replay.isWon());
  }
}

// The tests that solve dealtTable but replay from the seed rest on this equality. The inner loop
// visits all kColumnCount columns, not just those in play, so a card dealt outside the chosen
// columns on one side would show as well.
TEST(DealSolutions, TheSeedsDealIsTheGameScreensDeal) {
  for (int columns = 5; columns <= 8; ++columns) {
    SessionReplay replay(77, columns);
    const model::Table dealt = dealtTable(77, columns);
    for (int c = 1; c <= model::kColumnCount; ++c) {
      EXPECT_EQ(dealt.pile(model::column(c)), replay.session().table().pile(model::column(c))) << "column " << c;
    }
  }
}

TEST(DealSolutions, TheCapGivesUnknownButNeverAWrongVerdict) {
  const SeededDeal deals[] = {{1, 8}, {22, 5}, {1, 5}, {2, 5}};
  for (const SeededDeal& deal : deals) {
    const Position position{dealtTable(deal.seed, deal.columns), deal.columns, false};
    // The reference verdict comes from the default cap. It has to be decided, or the capped runs
    // would have nothing to be measured against.
    const Verdict truth = solve(position).verdict;
    ASSERT_NE(truth, Verdict::unknown);
    bool sawUnknown = false;
    for (std::size_t cap : {1, 2, 10, 100, 1000, 10000}) {
      SCOPED_TRACE("seed " + std::to_string(deal.seed) + ", cap " + std::to_string(cap));
      const SolveResult capped = solve(position, {.maxStates = cap});
      // statesStored counts the searches with and without take-backs together, so this holds the
      // sum of both to the cap.
      EXPECT_LE(capped.effort.statesStored, cap);
      sawUnknown = sawUnknown || capped.verdict == Verdict::unknown;
      // Giving up is a correct answer at any cap. Once a capped run does decide, it must agree
      // with the full one: a search cut short may not pass off its unfinished scan as a proved
      // loss.
      if (capped.verdict != Verdict::unknown) {
        EXPECT_EQ(capped.verdict, truth);
      }
      // A win found under a small cap need not be the same list of moves as the full run's, so it
      // is replayed on its own account.
      if (capped.verdict == Verdict::winnable) {
        SessionReplay replay(deal.seed, deal.columns);
        EXPECT_EQ(replay.dropAll(capped.moves), capped.moves.size());
        EXPECT_TRUE(replay.isWon());
      }
    }
    // Each deal must be left unknown by at least one of the six caps, which shows that the cap did
    // stop its search.
    EXPECT_TRUE(sawUnknown) << "a cap of one position decides nothing";
  }
}

// The effort counts are compared along with the moves, so a search that took a different road to
// the same answer fails too. This holds whether or not the 5000 positions are enough to decide the
// deal.
TEST(DealSolutions, TheSamePositionAndCapGiveTheSameAnswer) {
  for (const SeededDeal& deal : {SeededDeal{5, 7}, SeededDeal{62, 5}}) {
    const Position position{dealtTable(deal.seed, deal.columns), deal.columns, false};
    const SolveResult first = solve(position, {.maxStates = 5000});
    const SolveResult second = solve(position, {.maxStates = 5000});
    EXPECT_EQ(first.verdict, second.verdict);
    EXPECT_EQ(first.moves, second.moves);
    EXPECT_EQ(first.effort.statesStored, second.effort.statesStored);
    EXPECT_EQ(first.effort.statesExpanded, second.effort.statesExpanded);
  }
}

// An empty move list goes with a win here as well as with a loss, so callers have to read the
// verdict and not the length of the list.
TEST(DealSolutions, AWonTableNeedsNoMoves) {
  const SolveResult result = solve({tableOf({.home = {13, 13, 13, 13}}), 5, false});
  EXPECT_EQ(result.verdict, Verdict::winnable);
  EXPECT_TRUE(result.moves.empty());
}

TEST(DealSolutions, TablesTheSolverCannotTakeAreRefusedWithAReason) {
  Position inDeck{model::Table(), 8, false};
  EXPECT_TRUE(positionProblem(inDeck).has_value());
  EXPECT_EQ(solve(inDeck).verdict, Verdict::unknown);

  Position beyond{dealtTable(3, 8), 6, false};  // columns 7 and 8 hold cards
  EXPECT_TRUE(positionProblem(beyond).has_value());

  // The entries of `home` run hearts, diamonds, clubs, spades: here spades are home up to the
  // Jack, and the Queen fills the first cell. Placing the King in slot 5 puts it in that same
  // cell, which breaks the rule of one card per cell.
  model::Table twoInACell = tableOf({.columns = {{"KS"}}, .cells = {"QS"}, .home = {13, 13, 13, 11}});
  twoInACell.place(card("KS"), model::stashSlot(5));
  EXPECT_TRUE(positionProblem({twoInACell, 5, false}).has_value());

  model::Table wrongSuit = tableOf({.home = {13, 13, 13, 13}});
  wrongSuit.place(card("KH"), model::stashSlot(1));  // the spades' foundation
  EXPECT_TRUE(positionProblem({wrongSuit, 5, false}).has_value());

  // This is the deal refused above with 6 columns, now with all 8 in play, so that refusal came
  // from the column count and not from the deal.
  EXPECT_FALSE(positionProblem({dealtTable(3, 8), 8, false}).has_value());
}

}  // namespace
}  // namespace plenwick::solver::testing
