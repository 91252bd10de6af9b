// The undo history, its modes and what an undo does to the table and the score.
#include <gtest/gtest.h>

#include "model/tests/session_fixture.h"
#include "model/undo_history.h"

namespace plenwick::model {
namespace {

using testing::cardOf;
using testing::codesOf;
using testing::SessionFixture;

using Codes = std::vector<std::string>;

// Plays "m" (a move) and "u" (an undo attempt) and writes "y" or "n" for every attempt.
std::string play(std::int64_t undoSetting, const std::string& script) {
  // Drives the history without a session. The recorded step is the same each time, since only the
  // number and order of moves and undos decide the outcome.
  UndoHistory history(undoSetting);
  std::string outcome;
  for (char op : script) {
    if (op == 'm') history.record({column(1), column(2), {1}});
    if (op == 'u') {
      const bool allowed = history.canUndo();
      if (allowed) history.takeNewest();
      outcome += allowed ? 'y' : 'n';
    }
  }
  return outcome;
}

TEST(ModelUndoModes, LimitWhatMayBeTakenBack) {
  struct Case { std::int64_t setting; std::string script; std::string outcome; const char* why; };
  // In "mmuumu" the first undo uses up the single step, the second is refused although a move is
  // still recorded, and the third "m" permits one more. In "mumumumu" new moves do not refill the
  // allowance, so the fourth undo is refused.
  const Case cases[] = {
      {1, "muu", "yn", "one step: no second undo in a row"},
      {1, "mmuumu", "yny", "one step: a new move allows one undo again"},
      {2, "mmmmmmuuuuuuu", "yyyyyyn", "unlimited, until the history is empty"},
      {3, "mmmmmuuuu", "yyyn", "at most three"},
      {3, "mumumumu", "yyyn", "three in all, however spread"},
      {4, "mmmmmmmuuuuuu", "yyyyyn", "at most five"},
      {5, "mmmmmmmmmmmmuuuuuuuuuuu", "yyyyyyyyyyn", "at most ten"},
      {0, "mmmmmmmmmmmmuuuuuuuuuuuu", "yyyyyyyyyyyy", "other values are unlimited"},
      {9, "u", "n", "nothing to undo before a move"},
  };
  for (const Case& c : cases) EXPECT_EQ(play(c.setting, c.script), c.outcome) << c.why;
}

TEST(ModelUndoModes, UnlimitedIsNineHundredNinetyNineThousandNineHundredNinetyNine) {
  // Setting 1 has the unlimited number too: its one-step rule comes from a separate flag in
  // UndoHistory, not from the limit.
  for (std::int64_t setting : {1, 2, 0, 6, -1}) EXPECT_EQ(undoLimitFor(setting), kUnlimitedUndos) << setting;
  EXPECT_EQ(kUnlimitedUndos, 999999);
}

TEST(ModelUndo, GivesBackAWholeColumnInItsFormerOrder) {
  SessionFixture fixture;
  GameSession& game = fixture.resume({{column(1), {"16+", "35+", "14+"}}, {column(2), {"412", "47+"}}});
  ASSERT_TRUE(game.dropOnColumn(cardOf("16"), 2));
  // The source column is empty at this point, so its former order can come only from the recorded
  // step.
  ASSERT_TRUE(game.table().pile(column(1)).empty());
  const std::optional<UndoStep> step = game.undo();
  ASSERT_TRUE(step.has_value());
  EXPECT_EQ(step->cards, (std::vector<int>{cardOf("16"), cardOf("35"), cardOf("14")}));
  EXPECT_EQ(codesOf(game.table(), column(1)), (Codes{"16+", "35+", "14+"}));
  EXPECT_EQ(codesOf(game.table(), column(2)), (Codes{"412", "47+"}));
  // The cards' own pile references must return along with the pile lists.
  for (const char* code : {"16", "35", "14"}) EXPECT_EQ(game.table().card(cardOf(code)).pile(), column(1));
  EXPECT_TRUE(game.undoHistory().steps().empty());
}

// The closed King lies under an opened Five. Moving the Five exposes the King for 5 points;
// undoing covers and closes it again but keeps the points. The same move then exposes it a second
// time, which brings the score to 10.
TEST(ModelUndo, ReExposesAKingThatAFiveWasTakenFrom) {
  SessionFixture fixture({.scores = 1});
  GameSession& game = fixture.resume({{column(1), {"412", "14+"}}, {column(2), {"35+"}}});
  // A first pass over the starting position shows that it earns nothing, so the later points come
  // from the moves alone.
  game.realignCards();
  ASSERT_EQ(game.score(), 0);

  ASSERT_TRUE(game.dropOnColumn(cardOf("14"), 2));
  EXPECT_EQ(game.realignCards().exposed, (std::vector<int>{cardOf("412")}));
  EXPECT_EQ(game.score(), 5);

  ASSERT_TRUE(game.undo().has_value());
  EXPECT_TRUE(game.realignCards().exposed.empty());
  EXPECT_EQ(game.table().card(cardOf("412")).state, CardState::closed) << "the Five does not continue the King";
  EXPECT_EQ(game.score(), 5) << "an undo takes no points back";

  ASSERT_TRUE(game.dropOnColumn(cardOf("14"), 2));
  EXPECT_EQ(game.realignCards().exposed, (std::vector<int>{cardOf("412")}));
  EXPECT_EQ(game.score(), 10) << "a new exposure";
}

// The isScored mark stays on the card after the undo, so sending the Ace up again leaves the score
// at 10 instead of making it 20.
TEST(ModelUndo, FoundationPointsAreEarnedOncePerCard) {
  SessionFixture fixture({.scores = 1});
  GameSession& game = fixture.resume({{column(1), {"113+"}}});
  ASSERT_TRUE(game.dropOnStash(cardOf("113"), 4));
  EXPECT_EQ(game.score(), 10);
  ASSERT_TRUE(game.undo().has_value());
  EXPECT_EQ(game.score(), 10);
  EXPECT_TRUE(game.table().card(cardOf("113")).isScored);
  ASSERT_EQ(game.doubleTap(1), 4);
  EXPECT_EQ(game.score(), 10);
}

TEST(ModelUndo, TakesBackATableDoubleTapOneCardAtATimeNewestFirst) {
  SessionFixture fixture;
  GameSession& game = fixture.resume({{column(2), {"15+", "413+"}}, {column(6), {"14+", "113+"}}});
  ASSERT_EQ(game.bgDoubleTap().size(), 2u);
  // The Ace of hearts went up last and comes back first, while the Ace of spades stays on
  // foundation 1 until the second undo. A third finds no step left.
  EXPECT_EQ(game.undo()->cards, (std::vector<int>{cardOf("113")}));
  EXPECT_EQ(game.table().card(cardOf("413")).pile(), stashSlot(1));
  EXPECT_EQ(game.undo()->cards, (std::vector<int>{cardOf("413")}));
  EXPECT_EQ(game.table().card(cardOf("413")).pile(), column(2));
  EXPECT_FALSE(game.undo().has_value());
}

// Only the position passes through the save. The new session starts with no steps and with all 3
// undos, although the first session had recorded a move.
TEST(ModelUndo, HistoryBelongsToOneGameScreen) {
  SessionFixture fixture({.undo = 3});
  GameSession& first = fixture.resume({{column(1), {"15+"}}, {column(2), {"16+"}}, {column(3), {"17+"}}});
  ASSERT_TRUE(first.dropOnStash(cardOf("15"), 5));
  first.saveGame(false);

  GameSession& second = fixture.build();
  ASSERT_TRUE(second.isResumed());
  EXPECT_FALSE(second.canUndo()) << "nothing to undo until a new move";
  EXPECT_EQ(second.undoHistory().undoLimit(), 3) << "the count starts full again";
  ASSERT_TRUE(second.dropOnStash(cardOf("16"), 6));
  EXPECT_TRUE(second.undo().has_value());
}

// The session's undo writes nothing by itself; the screen saves the game after it.
TEST(ModelUndo, WritesNothingByItself) {
  SessionFixture fixture;
  GameSession& game = fixture.resume({{column(1), {"15+"}}});
  ASSERT_TRUE(game.dropOnStash(cardOf("15"), 5));
  // The save is made with the Six in cell 5, before the undo. A session built from it must still
  // find the card there, whatever the first session did afterwards.
  game.saveGame(false);
  ASSERT_TRUE(game.undo().has_value());

  GameSession& resumed = fixture.build();
  EXPECT_EQ(resumed.table().card(cardOf("15")).pile(), stashSlot(5)) << "the position from before the undo";
}

}  // namespace
}  // namespace plenwick::model
