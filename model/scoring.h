#pragma once
// The score under the four scoring modes, the win bonus and the clock text.
#include <cstdint>
#include <optional>
#include <string>

namespace plenwick::model {

// The `scores` setting.
enum class ScoringMode { none = 0, standard = 1, vegas = 2, cumulativeVegas = 3 };

// Values other than 1, 2 and 3 play without scoring.
ScoringMode scoringModeFrom(std::int64_t scoresSetting);

// Score and clock are shown in every mode but `none`.
bool isScoreShown(ScoringMode mode);
// Earned by a card on reaching a foundation for the first time in a game screen.
int foundationPoints(ScoringMode mode);
// Earned whenever a closed column top opens.
int exposurePoints(ScoringMode mode);

// The score when the game screen is built: cumulative Vegas carries `vegas_score`; otherwise a
// resumed game takes its record's score and a new deal starts at 0. Both Vegas modes charge
// 52 at every build, a resume or restart included.
std::int64_t startingScore(ScoringMode mode, std::int64_t vegasScore,
                           std::optional<std::int64_t> recordScore);

// What a victory reports: above 30 s the score gains ceil(700000 / time); below 20 s the time
// becomes 9999.
struct VictoryNumbers {
  std::int64_t score = 0;
  std::int64_t time = 0;
};
VictoryNumbers applyWinBonus(std::int64_t score, std::int64_t time);

// Minutes and seconds, each at least two digits: 7 reads "00:07", 754 "12:34", 6000 "100:00".
std::string clockText(std::int64_t seconds);

}  // namespace plenwick::model
