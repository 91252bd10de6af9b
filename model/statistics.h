#pragma once
// The statistics counters kept in the settings store.
#include <cstdint>

#include "base/setting_value.h"

namespace plenwick::model {

inline constexpr SettingName kDealsKey = "deals";
inline constexpr SettingName kGamesKey = "games";
inline constexpr SettingName kWinsKey = "wins";
inline constexpr SettingName kWinsInRowKey = "wins_in_row";
inline constexpr SettingName kVegasScoreKey = "vegas_score";

// Adds 1 to an integer counter (a missing one reads 0) and returns the new value.
std::int64_t addOne(SettingsPort& settings, SettingName key);

// The main menu's reset: `games`, `wins`, `deals` and `vegas_score` to 0 and no saved game;
// the winning streak stays.
void resetStatistics(SettingsPort& settings);

}  // namespace plenwick::model
