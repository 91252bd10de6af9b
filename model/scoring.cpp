/*
 * Works out what a game scores: the setting picks a mode, the mode fixes the points and the
 * starting score, and applyWinBonus adjusts score and time at a victory. The functions hold no
 * state, so callers keep the running score.
 */
#include "model/scoring.h"

namespace plenwick::model {

namespace {

constexpr std::int64_t kVegasCharge = 52;
constexpr std::int64_t kBonusPool = 700000;

std::string twoDigits(std::int64_t value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

ScoringMode scoringModeFrom(std::int64_t scoresSetting) {
  switch (scoresSetting) {
    case 1: return ScoringMode::standard;
    case 2: return ScoringMode::vegas;
    case 3: return ScoringMode::cumulativeVegas;
    default: return ScoringMode::none;
  }
}

bool isScoreShown(ScoringMode mode) { return mode != ScoringMode::none; }

int foundationPoints(ScoringMode mode) {
  switch (mode) {
    case ScoringMode::standard: return 10;
    case ScoringMode::vegas:
    case ScoringMode::cumulativeVegas: return 5;
    case ScoringMode::none: break;
  }
  return 0;
}

int exposurePoints(ScoringMode mode) { return mode == ScoringMode::standard ? 5 : 0; }

std::int64_t startingScore(ScoringMode mode, std::int64_t vegasScore,
                           std::optional<std::int64_t> recordScore) {
  switch (mode) {
    // The record's score is ignored here, since the carried total takes its place.
    case ScoringMode::cumulativeVegas: return vegasScore - kVegasCharge;
    // A record score of 100 starts at 48, a new deal at -52.
    case ScoringMode::vegas: return recordScore.value_or(0) - kVegasCharge;
    case ScoringMode::standard:
    case ScoringMode::none: break;
  }
  return recordScore.value_or(0);
}

// Times from 20 to 30 change nothing. For score 50 and time 300, (700000 + 299) / 300 gives 2334,
// so the score becomes 2384.
VictoryNumbers applyWinBonus(std::int64_t score, std::int64_t time) {
  VictoryNumbers result{score, time};
  // score is whole, so ceil(score + pool / time) == score + ceil(pool / time).
  if (time > 30) result.score = score + (kBonusPool + time - 1) / time;
  if (time < 20) result.time = 9999;
  return result;
}

std::string clockText(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const std::int64_t minutes = seconds / 60;
  return twoDigits(minutes) + ":" + twoDigits(seconds - 60 * minutes);
}

}  // namespace plenwick::model
