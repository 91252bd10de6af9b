// Drops, double taps and the table double tap as the game screen model carries them out.
#include <gtest/gtest.h>

#include "model/tests/session_fixture.h"

namespace plenwick::model {
namespace {

using testing::cardOf;
using testing::codesOf;
using testing::SessionFixture;

using Codes = std::vector<std::string>;

// Cells 5..8 filled, so that no free cell widens the limit unless a test empties one.
testing::Layout withFullCells(testing::Layout layout) {
  // These are closed diamonds, so a test that uses this helper must keep 22 to 25 out of its own
  // layout; recordOf fails a layout that names a card twice.
  layout.push_back({stashSlot(5), {"22"}});
  layout.push_back({stashSlot(6), {"23"}});
  layout.push_back({stashSlot(7), {"24"}});
  layout.push_back({stashSlot(8), {"25"}});
  return layout;
}

// Columns 1..8 all hold a card, so no empty column widens the limit.
testing::Layout withFullColumns(testing::Layout layout, const std::vector<int>& except = {}) {
  // One closed club per column. 35 is missing from the list, which leaves it free for the runs the
  // tests lay out themselves.
  const char* fillers[] = {"31", "32", "33", "34", "36", "37", "38", "39"};
  for (int i = 1; i <= 8; ++i) {
    bool taken = std::find(except.begin(), except.end(), i) != except.end();
    // A column that the layout names already is skipped as well, since a second entry for it would
    // put the filler on top of the test's cards. With columns 1 and 2 named and 3 excepted,
    // columns 4 to 8 get 34, 36, 37, 38 and 39.
    for (const auto& [ref, codes] : layout) taken = taken || ref == column(i);
    if (!taken) layout.push_back({column(i), {fillers[i - 1]}});
  }
  return layout;
}

// The limit of 10 is four free cells plus the moving card, doubled for the empty column 3. The run
// is Seven, Six, Five in alternating colours and lands on the Eight of spades.
TEST(ModelDropOnColumn, MovesTheRunInOrderAndRenamesItsPile) {
  SessionFixture fixture;
  GameSession& session = fixture.resume(withFullColumns(
      {{column(1), {"412", "16+", "35+", "14+"}}, {column(2), {"47+"}}}, {3}));
  ASSERT_EQ(session.countAvailableMoves(), 10) << "one empty column, four empty cells";
  ASSERT_TRUE(session.dropOnColumn(cardOf("16"), 2));
  EXPECT_EQ(codesOf(session.table(), column(2)), (Codes{"47+", "16+", "35+", "14+"}));
  EXPECT_EQ(codesOf(session.table(), column(1)), (Codes{"412"}));
  // A card carries its own pile reference besides being listed in the pile, so a move has to
  // change both. The lowest card of the run also holds the run's length.
  for (const char* code : {"16", "35", "14"}) EXPECT_EQ(session.table().card(cardOf(code)).pile(), column(2));
  EXPECT_EQ(session.table().card(cardOf("16")).stackLen, 3);
  ASSERT_EQ(session.undoHistory().steps().size(), 1u);
  EXPECT_EQ(session.undoHistory().steps()[0],
            (UndoStep{column(1), column(2), {cardOf("16"), cardOf("35"), cardOf("14")}}));
}

// With no free cell the limit is 1, doubled to 2 by the empty column, which is also the target
// here. Three cards exceed that even though an empty column has no rank to match, and the refusal
// must leave table and history as they were.
TEST(ModelDropOnColumn, RefusesARunOfThreeIntoTheOnlyEmptyColumnWithTheWarning) {
  SessionFixture fixture;
  GameSession& game = fixture.resume(withFullCells(withFullColumns({{column(1), {"16+", "35+", "14+"}}}, {4})));
  EXPECT_EQ(game.capacity().emptyColumns, 1);
  EXPECT_EQ(game.capacity().emptyCells, 0);
  EXPECT_EQ(game.countAvailableMoves(), 2);
  EXPECT_FALSE(game.dropOnColumn(cardOf("16"), 4));
  EXPECT_EQ(fixture.warnings, 1);
  EXPECT_TRUE(game.table().pile(column(4)).empty());
  EXPECT_TRUE(game.undoHistory().steps().empty());
}

// Every cell and column is occupied, so the limit is 1. The run of two breaks it and warns,
// although a Seven would not go on a Nine anyway. The lone Six is within the limit, so its refusal
// is silent and the count stays at 1.
TEST(ModelDropOnColumn, WarnsForAnOverLongRunEvenWhereTheRankIsWrong) {
  SessionFixture fixture;
  GameSession& game = fixture.resume(withFullCells(withFullColumns({{column(1), {"16+", "35+"}}, {column(2), {"48+"}}})));
  EXPECT_FALSE(game.dropOnColumn(cardOf("16"), 2));
  EXPECT_EQ(fixture.warnings, 1);
  EXPECT_FALSE(game.dropOnColumn(cardOf("35"), 2)) << "a single card that does not fit";
  EXPECT_EQ(fixture.warnings, 1);
}

// The longest run that can go on a card is eleven long, a Queen down to a Two on a King.
TEST(ModelDropOnColumn, UnlimitedMoveTakesTheLongestRunWithoutAWarning) {
  // Without this setting the full cells and columns would hold the limit at one card.
  SessionFixture fixture({.unlimitedMove = 1});
  GameSession& game = fixture.resume(withFullCells(withFullColumns(
      {{column(1), {"312+"}},
       {column(2), {"412", "111+", "410+", "19+", "48+", "17+", "46+", "15+", "44+", "13+", "42+", "11+"}}})));
  EXPECT_EQ(game.countAvailableMoves(), kNoMoveLimit);
  EXPECT_TRUE(game.dropOnColumn(cardOf("111"), 1));
  EXPECT_EQ(fixture.warnings, 0);
  // The King of clubs plus the eleven cards from Queen to Two.
  EXPECT_EQ(game.table().pile(column(1)).size(), 12u);
  EXPECT_EQ(codesOf(game.table(), column(2)), (Codes{"412"}));
}

TEST(ModelDropOnColumn, RefusesWhatThePlayerCannotHaveDragged) {
  SessionFixture fixture({.columns = 6});
  // Column 1 reads Eight, closed Six, Five: the ranks skip the Seven, so nothing that starts at
  // the Eight can be lifted. In foundation 1 the Two of spades covers the Ace.
  GameSession& game = fixture.resume({{column(1), {"17+", "45", "14+"}},
                                      {column(2), {"48+"}},
                                      {stashSlot(5), {"412+"}},
                                      {stashSlot(1), {"413+", "41+"}}});
  EXPECT_FALSE(game.dropOnColumn(cardOf("17"), 2)) << "the cards on it are no run";
  EXPECT_FALSE(game.dropOnColumn(cardOf("413"), 3)) << "a covered stash card";
  EXPECT_FALSE(game.dropOnColumn(cardOf("11"), 3)) << "a card in the deck";
  EXPECT_FALSE(game.dropOnColumn(cardOf("14"), 7)) << "a column beyond those in play";
  EXPECT_FALSE(game.dropOnColumn(cardOf("14"), 1)) << "its own column";
  // Card indexes run from 1 to 52, so 0 and 53 lie just outside either end.
  EXPECT_FALSE(game.dropOnColumn(0, 3)) << "no such card";
  EXPECT_FALSE(game.dropOnStash(53, 5)) << "no such card";
  EXPECT_TRUE(game.undoHistory().steps().empty());
  EXPECT_TRUE(game.dropOnColumn(cardOf("412"), 3)) << "a cell card goes alone to an empty column";
  EXPECT_EQ(game.table().card(cardOf("412")).stackLen, 1);
}

TEST(ModelDropOnStash, TakesOnlySingleTopCards) {
  SessionFixture fixture;
  GameSession& game = fixture.resume({{column(1), {"16+", "35+"}}, {column(2), {"413+"}}});
  EXPECT_FALSE(game.dropOnStash(cardOf("16"), 5)) << "a card with a card on it";
  EXPECT_FALSE(game.dropOnStash(cardOf("35"), 1)) << "a foundation of another rank";
  EXPECT_TRUE(game.dropOnStash(cardOf("35"), 5));
  // The Six has left column 1 by now, so the Seven is a single top card and only the occupied cell
  // can be the reason for the refusal.
  EXPECT_FALSE(game.dropOnStash(cardOf("16"), 5)) << "an occupied cell";
  EXPECT_TRUE(game.dropOnStash(cardOf("413"), 1));
  EXPECT_TRUE(game.dropOnStash(cardOf("35"), 6)) << "cell to cell";
  EXPECT_EQ(game.table().card(cardOf("35")).pile(), stashSlot(6));
  // The steps are 35 to cell 5, 413 to foundation 1 and 35 to cell 6; refused drops add none.
  EXPECT_EQ(game.undoHistory().steps().size(), 3u);
}

// The Two has to go first, onto the black Three, because it covers the Ace. Once the Ace is in a
// cell the foundation is empty again.
TEST(ModelDropOnStash, CardsMayLeaveAFoundationAgain) {
  SessionFixture fixture;
  GameSession& game = fixture.resume({{stashSlot(4), {"113+", "11+"}}, {column(1), {"32+"}}});
  EXPECT_TRUE(game.dropOnColumn(cardOf("11"), 1));
  EXPECT_TRUE(game.dropOnStash(cardOf("113"), 7));
  EXPECT_TRUE(game.table().pile(stashSlot(4)).empty());
}

// The result is the number of the foundation reached, 4 for hearts. Cells are not searched for the
// missing Ace, so the Two of spades stays put and no step is recorded for it.
TEST(ModelDoubleTap, SendsAColumnTopToItsFoundationOrCountsAFailure) {
  SessionFixture fixture;
  GameSession& game = fixture.resume({{column(1), {"15+", "113+"}}, {column(2), {"41+"}}, {stashSlot(5), {"413+"}}});
  EXPECT_EQ(game.doubleTap(1), 4);
  EXPECT_EQ(game.table().card(cardOf("113")).pile(), stashSlot(4));
  EXPECT_EQ(game.doubleTap(2), std::nullopt) << "the Ace of spades is in a cell";
  EXPECT_EQ(game.doubleTap(3), std::nullopt) << "an empty column";
  EXPECT_EQ(game.undoHistory().steps().size(), 1u);
}

TEST(ModelBgDoubleTap, SendsBothAcesToTheirFoundationsAsTwoSteps) {
  SessionFixture fixture;
  GameSession& game = fixture.resume({{column(2), {"15+", "413+"}}, {column(6), {"14+", "113+"}}});
  const std::vector<FoundationMove> moves = game.bgDoubleTap();
  // Each entry reads card, source column, foundation, in the order the columns are swept.
  EXPECT_EQ(moves, (std::vector<FoundationMove>{{cardOf("413"), 2, 1}, {cardOf("113"), 6, 4}}));
  EXPECT_EQ(game.undoHistory().steps().size(), 2u);
}

TEST(ModelBgDoubleTap, SweepsFourTimesAndSkipsAColumnAfterTwoFailures) {
  SessionFixture fixture;
  // Column 1 gives one heart per sweep. Column 2's Two of spades fails twice; the Ace of spades
  // comes free in column 3 right after the second failure, yet the Two is skipped from then on.
  GameSession& game = fixture.resume({{column(1), {"16", "14", "13", "12", "11", "113"}},
                                      {column(2), {"41"}},
                                      {column(3), {"413", "313"}}});
  // Sweep 1 takes the Ace of hearts and the Ace of clubs, sweep 2 the Two of hearts and the Ace of
  // spades, and sweeps 3 and 4 one heart each. The Five of hearts would fit next, but there is no
  // fifth sweep.
  const std::vector<FoundationMove> moves = game.bgDoubleTap();
  EXPECT_EQ(moves, (std::vector<FoundationMove>{{cardOf("113"), 1, 4},
                                                {cardOf("313"), 3, 2},
                                                {cardOf("11"), 1, 4},
                                                {cardOf("413"), 3, 1},
                                                {cardOf("12"), 1, 4},
                                                {cardOf("13"), 1, 4}}));
  EXPECT_EQ(codesOf(game.table(), column(1)), (Codes{"16", "14"})) << "at most four cards per column";
  EXPECT_EQ(codesOf(game.table(), column(2)), (Codes{"41"}));
  EXPECT_EQ(game.undoHistory().steps().size(), 6u);
}

// Two single taps fail on column 2 beforehand. If those failures carried over, the table tap would
// skip the column; instead the first sweep frees the Ace of spades and the second takes the Two.
TEST(ModelBgDoubleTap, StartsEachTapWithFreshFailureCounts) {
  SessionFixture fixture;
  GameSession& game = fixture.resume({{column(2), {"41"}}, {column(3), {"35", "413"}}});
  EXPECT_EQ(game.doubleTap(2), std::nullopt);
  EXPECT_EQ(game.doubleTap(2), std::nullopt);
  EXPECT_EQ(game.bgDoubleTap(), (std::vector<FoundationMove>{{cardOf("413"), 3, 1}, {cardOf("41"), 2, 1}}));
}

// The Two is closed when the Ace leaves it and goes up without being exposed in between, so it
// earns its 10 foundation points but no exposure points. The Six stays on top, and realignCards
// adds 5 for it.
TEST(ModelBgDoubleTap, LeavesExposuresToTheClosingPass) {
  SessionFixture fixture;
  GameSession& game = fixture.resume({{column(1), {"15", "11", "113+"}}});
  game.bgDoubleTap();
  EXPECT_EQ(game.score(), 20) << "foundation points for the Ace and the Two";
  const RealignResult pass = game.realignCards();
  EXPECT_EQ(pass.exposed, (std::vector<int>{cardOf("15")}));
  EXPECT_EQ(game.score(), 25) << "only the card left on top is an exposure";
}

}  // namespace
}  // namespace plenwick::model
