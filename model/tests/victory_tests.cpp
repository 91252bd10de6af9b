// The counters of a game screen and what a victory records and reports.
#include <gtest/gtest.h>

#include "model/statistics.h"
#include "model/tests/recording_game_service.h"
#include "model/tests/session_fixture.h"
#include "model/victory.h"

namespace plenwick::model {
namespace {

using testing::cardOf;
using testing::fullFoundation;
using testing::RecordingGameService;
using testing::SessionFixture;

// Everything on the foundations but the King of hearts, which waits in column 1.
testing::Layout oneMoveFromWinning() {
  std::vector<std::string> hearts = fullFoundation(kHearts);
  // The list runs from Ace to King, so this takes off the King of hearts, the card placed in
  // column 1. The layout then names all 52 cards and leaves the deck empty.
  hearts.pop_back();
  return {{stashSlot(1), fullFoundation(kSpades)},
          {stashSlot(2), fullFoundation(kClubs)},
          {stashSlot(3), fullFoundation(kDiamonds)},
          {stashSlot(4), hearts},
          {column(1), {"112+"}}};
}

TEST(ModelStatistics, EveryBuildCountsADeal) {
  SessionFixture fixture;
  fixture.build();
  // Stores the deal so that the next build repeats it, which still counts as a deal.
  fixture.session->writeDealRecord();
  fixture.build();
  fixture.resume({{column(1), {"15+"}}});
  EXPECT_EQ(fixture.settings.integer("deals"), 3) << "a new deal, a repeated new deal and a resume";
}

TEST(ModelStatistics, AGameCountsOnceFromThreeFoundationCards) {
  SessionFixture fixture;
  GameSession& game = fixture.resume({{column(1), {"12+", "11+", "113+"}}});
  // The cards leave the column as Ace, Two, Three, and only the pass after the third reports the
  // game as counted.
  for (int moved = 1; moved <= 3; ++moved) {
    ASSERT_EQ(game.doubleTap(1), 4);
    EXPECT_EQ(game.realignCards().gameCounted, moved == 3) << moved << " on foundations";
  }
  // The foundations drop to two cards and return to three, so the threshold is crossed again in
  // the same session without a second count.
  ASSERT_TRUE(game.undo().has_value());
  ASSERT_EQ(game.doubleTap(1), 4);
  EXPECT_FALSE(game.realignCards().gameCounted) << "once per game screen";
  EXPECT_EQ(fixture.settings.integer("games"), 1);

  game.saveGame(false);
  // The saved position already has three cards on foundations, so the first pass of the new
  // session counts at once and makes the total 2.
  EXPECT_TRUE(fixture.build().realignCards().gameCounted) << "a resumed game counts again";
  EXPECT_EQ(fixture.settings.integer("games"), 2);
}

TEST(ModelStatistics, ResetClearsTheCountersAndTheSavedGameButNotTheStreak) {
  testing::FakeSettings settings;
  const SettingName counters[] = {"games", "wins", "deals", "vegas_score"};
  for (SettingName key : counters) settings.set(key, std::int64_t{4});
  settings.set("wins_in_row", std::int64_t{4});
  settings.set(kLastGameKey, std::string("{}"));
  resetStatistics(settings);
  for (SettingName key : counters) EXPECT_EQ(settings.integer(key), 0) << key.text();
  EXPECT_EQ(settings.integer("wins_in_row"), 4);
  // The saved game is overwritten with the integer 0 rather than with an empty text.
  EXPECT_EQ(settings.get(kLastGameKey), SettingValue(std::int64_t{0}));
}

// Only the menu keeps the streak of 2. With scores 3, all four ways of leaving carry the total
// less the 52 for the deal, 500 - 52 = 448; the other scoring values leave the 500 alone.
TEST(ModelLeaving, EndsTheStreakExceptByTheMenuAndCarriesCumulativeVegas) {
  struct Case { LeaveBy how; int scores; std::int64_t streak; std::int64_t vegasScore; };
  const Case cases[] = {
      {LeaveBy::backKey, 1, 0, 500},     {LeaveBy::menu, 1, 2, 500},
      {LeaveBy::restart, 1, 0, 500},     {LeaveBy::newGame, 1, 0, 500},
      {LeaveBy::backKey, 3, 0, 448},     {LeaveBy::menu, 3, 2, 448},
      {LeaveBy::restart, 3, 0, 448},     {LeaveBy::newGame, 3, 0, 448},
      {LeaveBy::menu, 2, 2, 500},
  };
  for (const Case& c : cases) {
    SessionFixture fixture({.scores = c.scores});
    fixture.settings.set("wins_in_row", std::int64_t{2});
    fixture.settings.set("vegas_score", std::int64_t{500});
    fixture.build().leave(c.how);
    EXPECT_EQ(fixture.settings.integer("wins_in_row"), c.streak) << static_cast<int>(c.how) << " scores " << c.scores;
    EXPECT_EQ(fixture.settings.integer("vegas_score"), c.vegasScore) << static_cast<int>(c.how) << " scores " << c.scores;
  }
}

TEST(ModelVictory, CountsTheWinClearsTheGameAndReportsOnce) {
  SessionFixture fixture({.scores = 1});
  fixture.settings.set("wins", std::int64_t{9});
  fixture.settings.set("wins_in_row", std::int64_t{2});
  // Time 40 and score 190 are the resumed values. The King adds 10 for a game score of 200, so the
  // reported 17700 contains a bonus of 17500.
  GameSession& game = fixture.resume(oneMoveFromWinning(), 40, 190);
  EXPECT_FALSE(game.realignCards().won);
  ASSERT_TRUE(game.dropOnStash(cardOf("112"), 4));
  ASSERT_TRUE(game.realignCards().won);

  RecordingGameService service;
  const std::optional<VictoryResults> results = game.gameOver(&service);
  ASSERT_TRUE(results.has_value());
  // Wins go from 9 to 10, which is why the ten-win unlock appears and the first-win one does not.
  EXPECT_EQ(service.calls, (std::vector<std::string>{"score norvaneplenwick.besttime 40",
                                                     "score norvaneplenwick.bestscore 17700",
                                                     "unlock net.norvane.plenwick.10wins",
                                                     "unlock net.norvane.plenwick.mastermind"}));
  EXPECT_EQ(fixture.settings.integer("wins"), 10);
  EXPECT_EQ(fixture.settings.integer("wins_in_row"), 3);
  EXPECT_EQ(fixture.settings.get(kLastGameKey), SettingValue(std::int64_t{0}));
  EXPECT_EQ(game.score(), 200) << "the bonus goes to the results only";

  // The table is still complete, yet neither the pass nor gameOver may act on it again, or the win
  // would be counted twice.
  EXPECT_FALSE(game.realignCards().won) << "a later pass does not start it again";
  EXPECT_FALSE(game.gameOver(&service).has_value());
  EXPECT_EQ(fixture.settings.integer("wins"), 10);
}

// Once gameOver has cleared the saved game, a late save must not put the finished table back, or
// the next screen would resume it. Time, undo and drops are frozen as well.
TEST(ModelVictory, AWonGameIsNeverSavedAndTheTableStandsStill) {
  SessionFixture fixture;
  GameSession& game = fixture.resume(oneMoveFromWinning(), 100);
  ASSERT_EQ(game.doubleTap(1), 4);
  ASSERT_TRUE(game.realignCards().won);
  game.gameOver(nullptr);
  game.saveGame(false);  // the write that was pending from the winning move
  EXPECT_EQ(fixture.settings.get(kLastGameKey), SettingValue(std::int64_t{0}));
  EXPECT_FALSE(game.tick());
  EXPECT_EQ(game.time(), 100);
  EXPECT_FALSE(game.canUndo());
  EXPECT_FALSE(game.dropOnStash(cardOf("112"), 5));
  EXPECT_FALSE(fixture.build().isResumed()) << "the next screen deals a new game";
}

// A gameOver call with the King still in column 1 returns nothing, counts no win and leaves the
// stored game in place.
TEST(ModelVictory, NeedsAWonTable) {
  SessionFixture fixture;
  GameSession& game = fixture.resume(oneMoveFromWinning());
  EXPECT_FALSE(game.gameOver(nullptr).has_value());
  EXPECT_EQ(fixture.settings.integer("wins"), 0);
  EXPECT_FALSE(fixture.settings.text(kLastGameKey).empty());
}

TEST(ModelVictory, ReportsNothingWhenNotSignedInAndNoScoresWithoutScoring) {
  SessionFixture fixture({.scores = 0});
  GameSession& game = fixture.resume(oneMoveFromWinning(), 15);
  ASSERT_EQ(game.doubleTap(1), 4);
  // No realignCards call comes before this one: gameOver goes by the table itself. The null
  // service only stops the reporting, and the results are still filled in; the first win, from 0
  // to 1, earns its achievement.
  const std::optional<VictoryResults> results = game.gameOver(nullptr);
  ASSERT_TRUE(results.has_value());
  EXPECT_TRUE(results->scores.empty());
  EXPECT_EQ(results->achievements, (std::vector<std::string>{"net.norvane.plenwick.firstwin"}));
}

TEST(ModelVictory, CarriesTheCumulativeVegasScoreWithoutTheBonus) {
  SessionFixture fixture({.scores = 3});
  fixture.settings.set("vegas_score", std::int64_t{200});
  GameSession& game = fixture.resume(oneMoveFromWinning(), 60);
  // Only the King scores here, since the cards resumed on the foundations add nothing: 200 - 52 +
  // 5 = 153.
  ASSERT_EQ(game.doubleTap(1), 4);  // 200 - 52 + 5
  game.gameOver(nullptr);
  EXPECT_EQ(fixture.settings.integer("vegas_score"), 153);
  // Leaving after the victory must not charge the 52 again. It does end the streak that the win
  // had just extended.
  game.leave(LeaveBy::backKey);
  EXPECT_EQ(fixture.settings.integer("vegas_score"), 153) << "leaving by the back key adds no bonus either";
  EXPECT_EQ(fixture.settings.integer("wins_in_row"), 0);
}

// The tallest foundation gives up its top card, and among equals the lowest number wins. From four
// full piles that yields 1, 2, 3, 4, after which all stand at 12 and foundation 1 is next again.
TEST(ModelFallingCards, TakeTheFullestFoundationLowestFirst) {
  struct Case { std::array<int, 4> heights; std::optional<int> slot; };
  const Case cases[] = {
      {{13, 13, 13, 13}, 1}, {{12, 13, 13, 13}, 2}, {{12, 12, 12, 13}, 4},
      {{0, 0, 1, 0}, 3},     {{0, 0, 0, 0}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(foundationToDrop(c.heights), c.slot);

  // The first four to fly are the Kings of foundations 1, 2, 3 and 4.
  std::array<int, 4> heights{13, 13, 13, 13};
  std::vector<int> order;
  // Four piles of 13 last exactly 52 rounds, so the optional holds a value in each of them and is
  // empty only afterwards.
  for (int i = 0; i < 52; ++i) {
    const int slot = *foundationToDrop(heights);
    order.push_back(slot);
    --heights[static_cast<std::size_t>(slot - 1)];
  }
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 5), (std::vector<int>{1, 2, 3, 4, 1}));
  EXPECT_EQ(foundationToDrop(heights), std::nullopt);
}

}  // namespace
}  // namespace plenwick::model
