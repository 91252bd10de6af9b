// The solver's compact rules against the model's own on many positions: the same moves, the
// same move limit, and the same verdict as a plain search of every move the model allows.
#include <gtest/gtest.h>

#include <set>

#include "solver/board.h"
#include "solver/model_replay.h"
#include "solver/tests/solver_fixture.h"

namespace plenwick::solver::testing {
namespace {

using detail::Board;
using detail::Key;

// The positions one move leads to, as the solver's generator sees them.
std::set<Key> generatedResults(const Board& board) {
  std::vector<detail::BoardMove> moves;
  detail::generateMoves(board, moves);
  std::set<Key> results;
  for (const detail::BoardMove& move : moves) {
    Board next = board;
    next.apply(move);
    EXPECT_TRUE(results.insert(next.key()).second) << "two moves lead to the same position";
  }
  return results;
}

// The same from the model's moves, leaving out those the generator drops on purpose: moves
// that only reorder columns or cells, and safe cards taken off their foundation.
std::set<Key> modelResults(const Position& position) {
  const Key unchanged = boardOf(position).key();
  std::set<Key> results;
  for (const SolverMove& move : modelMoves(position)) {
    if (move.from.kind == model::PileKind::stash && model::isFoundation(move.from.index)) {
      std::array<std::uint8_t, detail::kSuits> home = boardOf(position).home;
      --home[static_cast<std::size_t>(detail::suitOf(move.cardIndex))];
      if (detail::isSafeHome(move.cardIndex, home)) continue;
    }
    Position next = position;
    playOnTable(next.table, move);
    const Key key = boardOf(next).key();
    if (key != unchanged) results.insert(key);
  }
  return results;
}

TEST(RulesAgreement, GeneratedMovesAndMoveLimitMatchTheModelOnPlayedPositions) {
  std::mt19937 random(2024);
  for (int round = 0; round < 240; ++round) {
    const int columns = 5 + round % 4;
    Position position = playedPosition(static_cast<std::uint32_t>(round), columns, round % 80, random);
    position.unlimitedMove = round % 5 == 0;
    SCOPED_TRACE("round " + std::to_string(round));
    const Board board = boardOf(position);
    EXPECT_EQ(board.moveLimit() == detail::kUnlimited ? model::kNoMoveLimit : board.moveLimit(),
              model::countAvailableMoves(position.table, columns, position.unlimitedMove));
    EXPECT_EQ(generatedResults(board), modelResults(position));
  }
}

TEST(RulesAgreement, GeneratedMovesMatchTheModelOnSparseTables) {
  // Few cards out: many empty columns and cells, cards going home and coming back.
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    const Position position = smallPosition(5 + round % 4, 3 + round % 12, round % 5, false, random);
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_EQ(generatedResults(boardOf(position)), modelResults(position));
  }
}

// The plain search is slow (under the sanitizers minutes for all the rounds): the rounds run in
// shards, each a test of its own, so that they run side by side. Each shard draws the tables of
// every round before its own, so together they check the very tables one run of all would.
constexpr int kVerdictRounds = 300, kVerdictShards = 6;

class RulesAgreementVerdicts : public ::testing::TestWithParam<int> {
 protected:
  int firstRound() const { return GetParam() * kVerdictRounds / kVerdictShards; }
  int endRound() const { return (GetParam() + 1) * kVerdictRounds / kVerdictShards; }
};

TEST_P(RulesAgreementVerdicts, MatchAPlainSearchOfEveryModelMove) {
  std::mt19937 random(99);
  std::set<bool> verdictsSeen;
  for (int round = 0; round < endRound(); ++round) {
    // Tight tables (cells full, low cards buried) hold losses and keep the plain search small.
    const Position position = smallPosition(5, 12 + round % 17, 4, round % 3 != 0, random);
    if (round < firstRound()) continue;
    const std::optional<bool> winnable = bruteForceWinnable(position, 20000);
    if (!winnable) continue;
    SCOPED_TRACE("round " + std::to_string(round));
    const SolveResult result = solve(position);
    EXPECT_EQ(result.verdict, *winnable ? Verdict::winnable : Verdict::notWinnable);
    verdictsSeen.insert(*winnable);
    if (result.verdict == Verdict::winnable) {
      SessionReplay replay(position.table, 5);
      EXPECT_EQ(replay.dropAll(result.moves), result.moves.size());
      EXPECT_TRUE(replay.isWon());
    }
  }
  EXPECT_EQ(verdictsSeen.size(), 2u) << "the random tables should hold wins and losses";
}

INSTANTIATE_TEST_SUITE_P(Rounds, RulesAgreementVerdicts, ::testing::Range(0, kVerdictShards),
                         [](const ::testing::TestParamInfo<int>& shard) {
                           return std::to_string(shard.param * kVerdictRounds / kVerdictShards) + "to" +
                                  std::to_string((shard.param + 1) * kVerdictRounds / kVerdictShards - 1);
                         });

}  // namespace
}  // namespace plenwick::solver::testing
