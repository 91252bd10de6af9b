/*
 * Splits reporting a victory in two: victoryResults works out what to report without touching the
 * service, and sendVictoryResults passes that on, scores before achievements.
 */
#include "model/game_service_port.h"

namespace plenwick::model {

VictoryResults victoryResults(ScoringMode mode, const VictoryNumbers& numbers, std::int64_t wins,
                              std::int64_t winsInRow, const GameServiceIds& ids) {
  VictoryResults results;
  if (mode == ScoringMode::standard) {
    results.scores.push_back({ids.bestTime, numbers.time});
    results.scores.push_back({ids.bestScore, numbers.score});
  }
  // Equality makes each win count unlock once, as the counter passes it: the tenth win unlocks
  // tenWins, the eleventh nothing. A streak can reach 3 again after it was reset.
  if (wins == 1) results.achievements.push_back(ids.firstWin);
  if (wins == 10) results.achievements.push_back(ids.tenWins);
  if (wins == 100) results.achievements.push_back(ids.hundredWins);
  if (winsInRow == 3) results.achievements.push_back(ids.mastermind);
  return results;
}

void sendVictoryResults(const VictoryResults& results, GameServicePort& service) {
  for (const LeaderboardScore& score : results.scores) service.submitScore(score.leaderboard, score.value);
  for (const std::string& achievement : results.achievements) service.unlockAchievement(achievement);
}

}  // namespace plenwick::model
