// The scoring modes, the starting score, the win bonus, the clock text and the game-service
// results of a victory.
#include <gtest/gtest.h>

#include "model/game_service_port.h"
#include "model/scoring.h"
#include "model/tests/recording_game_service.h"
#include "model/tests/session_fixture.h"

namespace plenwick::model {
namespace {

using testing::cardOf;
using testing::SessionFixture;

// Checks the scoring functions on fixed numbers first, then the victory results as a recording
// service receives them, and last the score and clock of whole sessions. The scores setting
// selects the mode: 1 is standard, 2 Vegas and 3 cumulative Vegas, while 0 and the unknown 7 give
// no scoring. In a session the starting score comes from the saved record or the carried score,
// moves to a foundation add to it at once, and exposures add to it in realignCards. A cumulative
// score goes back to its setting when the game is left.
TEST(ModelScoringModes, GiveTheirPointsAndCharges) {
  struct Case { std::int64_t setting; bool shown; int foundation; int exposure; std::int64_t newDealStart; };
  const Case cases[] = {
      {0, false, 0, 0, 0}, {1, true, 10, 5, 0}, {2, true, 5, 0, -52}, {3, true, 5, 0, -52}, {7, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const ScoringMode mode = scoringModeFrom(c.setting);
    EXPECT_EQ(isScoreShown(mode), c.shown) << c.setting;
    EXPECT_EQ(foundationPoints(mode), c.foundation) << c.setting;
    EXPECT_EQ(exposurePoints(mode), c.exposure) << c.setting;
    EXPECT_EQ(startingScore(mode, 0, std::nullopt), c.newDealStart) << c.setting;
  }
}

// Both Vegas modes subtract 52 at the start. Plain Vegas takes it from the record, -52 - 52 =
// -104, and ignores the carried 500. The cumulative mode takes it from the carried score, 100 - 52
// = 48, even when a record exists.
TEST(ModelStartingScore, ComesFromTheRecordOrTheCarriedVegasScore) {
  struct Case { ScoringMode mode; std::int64_t vegasScore; std::optional<std::int64_t> record; std::int64_t start; const char* why; };
  const Case cases[] = {
      {ScoringMode::standard, 500, 35, 35, "standard resumes the saved score"},
      {ScoringMode::none, 0, 35, 35, "so does no scoring, unseen"},
      {ScoringMode::vegas, 500, -52, -104, "Vegas charges every build again"},
      {ScoringMode::vegas, 500, std::nullopt, -52, "a new Vegas deal"},
      {ScoringMode::cumulativeVegas, 100, std::nullopt, 48, "cumulative Vegas carries its score"},
      {ScoringMode::cumulativeVegas, 100, 0, 48, "and ignores the record"},
      {ScoringMode::cumulativeVegas, -30, std::nullopt, -82, "also below zero"},
  };
  for (const Case& c : cases) EXPECT_EQ(startingScore(c.mode, c.vegasScore, c.record), c.start) << c.why;
}

// The bonus is 700000 divided by the seconds and applies above 30 seconds. The sum is rounded up
// after adding, not the bonus alone: -200 + 233.3 is 33.3, which gives 34. The time is replaced by
// 9999 below 20 seconds, whatever the score.
TEST(ModelWinBonus, AddsToFastGamesAndMarksVeryFastOnes) {
  struct Case { std::int64_t score; std::int64_t time; std::int64_t bonusScore; std::int64_t reportedTime; };
  const Case cases[] = {
      {200, 40, 17700, 40},    // ceil(200 + 17500)
      {200, 25, 200, 25},      // between 20 and 30: unchanged
      {200, 15, 200, 9999},    // below 20: the time is marked
      {0, 30, 0, 30},          // 30 is not above 30
      {0, 31, 22581, 31},      // ceil(22580.6...)
      {-52, 20, -52, 20},      // 20 is not below 20
      {-52, 19, -52, 9999},
      {5, 7000, 105, 7000},
      {-200, 3000, 34, 3000},  // ceil(-200 + 233.3...)
  };
  for (const Case& c : cases) {
    const VictoryNumbers numbers = applyWinBonus(c.score, c.time);
    EXPECT_EQ(numbers.score, c.bonusScore) << c.score << " in " << c.time << " s";
    EXPECT_EQ(numbers.time, c.reportedTime) << c.score << " in " << c.time << " s";
  }
}

// Two digits are the least width, not the most. Minutes do not roll over into hours, so 6000
// seconds show as 100:00.
TEST(ModelClockText, ShowsMinutesAndSecondsWithLeadingZeros) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "00:00"}, {7, "00:07"}, {59, "00:59"}, {60, "01:00"}, {754, "12:34"}, {3599, "59:59"}, {6000, "100:00"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(clockText(seconds), text) << seconds;
}

// The vector comparison fixes the order as well, time before score. The win counters are both 2
// because that value unlocks nothing.
TEST(ModelVictoryResults, SubmitTimeThenScoreOnlyInStandardScoring) {
  const VictoryNumbers numbers{17700, 40};
  const GameServiceIds ids;
  const VictoryResults standard = victoryResults(ScoringMode::standard, numbers, 2, 2, ids);
  EXPECT_EQ(standard.scores, (std::vector<LeaderboardScore>{{"norvaneplenwick.besttime", 40},
                                                            {"norvaneplenwick.bestscore", 17700}}));
  for (ScoringMode mode : {ScoringMode::none, ScoringMode::vegas, ScoringMode::cumulativeVegas}) {
    EXPECT_TRUE(victoryResults(mode, numbers, 2, 2, ids).scores.empty());
  }
}

// Counters are matched for equality, so each achievement is unlocked by a single win: 10 wins
// unlock one, 11 do not repeat it. At 100 wins with 3 in a row both come, the win count first. The
// mode is no scoring, so achievements do not depend on the score being kept.
TEST(ModelVictoryResults, UnlockTheAchievementsThatTheCountersReachExactly) {
  struct Case { std::int64_t wins; std::int64_t inRow; std::vector<std::string> unlocked; };
  const Case cases[] = {
      {1, 1, {"net.norvane.plenwick.firstwin"}},
      {2, 2, {}},
      {10, 1, {"net.norvane.plenwick.10wins"}},
      {11, 3, {"net.norvane.plenwick.mastermind"}},
      {100, 3, {"net.norvane.plenwick.100wins", "net.norvane.plenwick.mastermind"}},
      {101, 4, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(victoryResults(ScoringMode::none, {}, c.wins, c.inRow, {}).achievements, c.unlocked)
        << c.wins << " wins, " << c.inRow << " in a row";
  }
}

// Two identifiers are replaced and the others keep their defaults, which is why the score still
// goes to the default board. The calls also show that scores are sent before achievements.
TEST(ModelVictoryResults, UseTheIdentifiersTheyAreGiven) {
  GameServiceIds ids;
  ids.bestTime = "other.time";
  ids.firstWin = "other.first";
  testing::RecordingGameService service;
  sendVictoryResults(victoryResults(ScoringMode::standard, {300, 50}, 1, 1, ids), service);
  EXPECT_EQ(service.calls, (std::vector<std::string>{"score other.time 50", "score norvaneplenwick.bestscore 300",
                                                     "unlock other.first"}));
}

// The Ace pays 10 when it reaches the foundation. Its move uncovers the closed 412, but those 5
// points come only with realignCards, which opens the card. The Ace then goes to the empty column
// 3 and back without paying again.
TEST(ModelSessionScore, StandardScoringPaysFoundationsOnceAndEveryExposure) {
  SessionFixture fixture({.scores = 1});
  GameSession& game = fixture.resume({{column(1), {"412", "113+"}}, {column(2), {"35+"}}});
  ASSERT_TRUE(game.dropOnStash(cardOf("113"), 4));
  EXPECT_EQ(game.score(), 10);
  EXPECT_EQ(game.realignCards().pointsEarned, 5);
  EXPECT_EQ(game.score(), 15);
  ASSERT_TRUE(game.dropOnColumn(cardOf("113"), 3));
  ASSERT_TRUE(game.dropOnStash(cardOf("113"), 4));
  EXPECT_EQ(game.score(), 15) << "back to a column and to the foundation again earns nothing";
}

TEST(ModelSessionScore, VegasChargesANewDealAndAgainOnResume) {
  SessionFixture fixture({.scores = 2});
  GameSession& fresh = fixture.build();
  EXPECT_FALSE(fresh.isResumed());
  EXPECT_EQ(fresh.score(), -52);
  fresh.saveGame(false);
  // The new session resumes the saved -52 and charges another 52. Building it also replaces the
  // first session, so the earlier reference must not be used after this line.
  EXPECT_EQ(fixture.build().score(), -104);
}

TEST(ModelSessionScore, CumulativeVegasCarriesItsScoreAcrossGames) {
  SessionFixture fixture({.scores = 3});
  fixture.settings.set("vegas_score", std::int64_t{100});
  GameSession& game = fixture.resume({{column(1), {"19+", "18+", "17+", "16+", "15+", "14+", "13+", "12+", "11+", "113+"}}}, 0, 77);
  EXPECT_EQ(game.score(), 48) << "the record's score is not used";
  // The pile lists its top card last, so the Ace goes first and then ranks 1 to 9, each fitting on
  // the one before. Ten cards at 5 points add 50 to 48 and give 98.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(game.doubleTap(1).has_value());
  EXPECT_EQ(game.score(), 98);
  game.saveGame(false);
  // In this mode the record stores 0, as the running score is carried by a setting of its own.
  EXPECT_EQ(decodeSavedGame(fixture.settings.text(kLastGameKey))->score, 0);
  game.leave(LeaveBy::menu);
  EXPECT_EQ(fixture.settings.integer("vegas_score"), 98);
}

// The same move and exposure as in standard scoring, where they would bring 10 + 5.
TEST(ModelSessionScore, NoScoringShowsNothingAndEarnsNothing) {
  SessionFixture fixture({.scores = 0});
  GameSession& game = fixture.resume({{column(1), {"412", "113+"}}});
  EXPECT_FALSE(game.isScoreShown());
  ASSERT_TRUE(game.dropOnStash(cardOf("113"), 4));
  game.realignCards();
  EXPECT_EQ(game.score(), 0);
}

TEST(ModelSessionClock, ContinuesFromTheRecordAndTicksBySeconds) {
  SessionFixture fixture;
  GameSession& game = fixture.resume({{column(1), {"15+"}}}, 752);
  EXPECT_EQ(game.time(), 752);
  EXPECT_TRUE(game.tick());
  EXPECT_TRUE(game.tick());
  // 752 seconds and two ticks make 754, which is 12 * 60 + 34.
  EXPECT_EQ(game.clockText(), "12:34");
  // Ticks change the session alone. Since nothing was saved, a second session starts from the
  // stored 752 again.
  EXPECT_EQ(fixture.build(1).time(), 752) << "the record is not rewritten by the clock";
}

}  // namespace
}  // namespace plenwick::model
