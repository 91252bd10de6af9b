// The search's shortcuts from a parent to its child against the whole work done afresh: the
// child's fingerprint worked out from the parent's columns, and the cards sent home looked for
// only where the move could have let one go. A wrong shortcut would hide positions from the
// search or keep a card out that should have gone home.
#include <gtest/gtest.h>

#include "solver/board.h"
#include "solver/model_replay.h"
#include "solver/state_set.h"
#include "solver/tests/solver_fixture.h"

namespace plenwick::solver::testing {
namespace {

using detail::Board;

// Every child of the board, and every child of those, each checked against the whole work.
void expectShortcutsMatch(const Board& parent, const detail::ColumnPrints& parentPrints, int levels) {
  std::vector<detail::BoardMove> moves;
  detail::generateMoves(parent, moves);
  for (const detail::BoardMove& move : moves) {
    Board whole = parent;
    whole.apply(move);
    Board child = whole;
    whole.autoplay();
    child.autoplayAfter(move);
    EXPECT_EQ(child.key(), whole.key());
    EXPECT_EQ(child.home, whole.home);
    detail::ColumnPrints prints;
    EXPECT_EQ(detail::fingerprintFrom(child, parent, parentPrints, prints), detail::fingerprintOf(child));
    if (levels > 1) expectShortcutsMatch(child, prints, levels - 1);
  }
}

TEST(BoardSteps, AChildWorkedOutFromItsParentIsTheChildWorkedOutAfresh) {
  std::mt19937 random(31);
  for (int round = 0; round < 120; ++round) {
    const int columns = 5 + round % 4;
    SCOPED_TRACE("round " + std::to_string(round));
    // positions reached by play, and sparse ones where cards go home and come back often
    const Position position = round % 2 == 0
                                  ? playedPosition(static_cast<std::uint32_t>(round), columns, round % 60, random)
                                  : smallPosition(columns, 3 + round % 14, round % 5, false, random);
    Board board = boardOf(position);
    board.autoplay();
    detail::ColumnPrints prints;
    detail::fingerprintOf(board, prints);
    expectShortcutsMatch(board, prints, 2);
  }
}

}  // namespace
}  // namespace plenwick::solver::testing
