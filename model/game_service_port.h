#pragma once
// What a victory reports to the platform's game service: leaderboard scores and achievements.
#include <cstdint>
#include <string>
#include <vector>

#include "model/scoring.h"

namespace plenwick::model {

// The platform game service, reached only while the player is signed in to it. Both calls
// are fire and forget.
class GameServicePort {
 public:
  virtual ~GameServicePort() = default;
  virtual void submitScore(const std::string& leaderboard, std::int64_t value) = 0;
  // Reports the achievement 100 % complete and asks for the completion banner.
  virtual void unlockAchievement(const std::string& achievement) = 0;
};

// The identifiers registered with one platform's service; another platform's come from the
// build settings.
struct GameServiceIds {
  std::string bestTime = "norvaneplenwick.besttime";
  std::string bestScore = "norvaneplenwick.bestscore";
  std::string firstWin = "net.norvane.plenwick.firstwin";
  std::string tenWins = "net.norvane.plenwick.10wins";
  std::string hundredWins = "net.norvane.plenwick.100wins";
  std::string mastermind = "net.norvane.plenwick.mastermind";
};

struct LeaderboardScore {
  std::string leaderboard;
  std::int64_t value = 0;

  bool operator==(const LeaderboardScore&) const = default;
};

struct VictoryResults {
  std::vector<LeaderboardScore> scores;   // in submission order
  std::vector<std::string> achievements;  // in unlock order
};

// Standard scoring submits the time, then the score (both after the win bonus); every mode
// unlocks the achievements that the grown `wins` and `wins_in_row` reach exactly.
VictoryResults victoryResults(ScoringMode mode, const VictoryNumbers& numbers, std::int64_t wins,
                              std::int64_t winsInRow, const GameServiceIds& ids);

void sendVictoryResults(const VictoryResults& results, GameServicePort& service);

}  // namespace plenwick::model
