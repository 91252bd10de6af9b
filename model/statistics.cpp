/*
 * Counts single statistics up in the settings store and resets four of them to 0, clearing the
 * game in progress but not the restart record.
 */
#include "model/statistics.h"

#include <string>

#include "model/saved_game.h"

namespace plenwick::model {

std::int64_t addOne(SettingsPort& settings, SettingName key) {
  const std::int64_t value = asInt(settings.get(key)) + 1;
  settings.set(key, value);
  return value;
}

void resetStatistics(SettingsPort& settings) {
  for (SettingName key : {kGamesKey, kWinsKey, kDealsKey, kVegasScoreKey}) {
    settings.set(key, std::int64_t{0});
  }
  clearSavedGame(settings);
}

}  // namespace plenwick::model
