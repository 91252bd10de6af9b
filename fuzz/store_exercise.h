#pragma once
// What the store fuzz targets do with the stores over the files they made: open each, read every
// kind of value, write one, which must read back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "storage/game_database.h"
#include "storage/settings_store.h"

namespace plenwick::fuzz {

inline void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "store fuzz: %s\n", what);
  std::abort();
}

// Keys the stores keep, and one they do not: for the rows a fuzz target writes and the game database's reads.
inline constexpr const char* kStoreKeys[] = {"lang",    "lastGame",         "restartGame", "wins",        "sound",
                                             "decktype", "back",            "user_id",     "selected_country",
                                             "pushID",  "vegas_score",      "gcid",        "unknown"};

// Returns whether the settings store kept its file (false when it moved into memory).
inline bool exerciseStores(const std::filesystem::path& docs) {
  bool onFile = false;
  {
    SettingsStore settings(docs, "English");
    for (std::string_view name : kSettingNames) settings.get(*findSettingName(name));
    settings.set("wins", asInt(settings.get("wins")) + 1);
    settings.set("lastGame", std::string("text"));
    check(settings.get("lastGame") == SettingValue{std::string("text")}, "the settings store lost a write");
    onFile = !settings.file().inMemory();
  }
  GameDatabase game(docs);
  for (const char* key : kStoreKeys) game.getSetting(key);
  game.cardsOfType(1);
  game.distinctCards();
  game.allCards();
  game.setSetting("user_id", std::int64_t{5});
  check(game.getSetting("user_id") == SettingValue{std::int64_t{5}}, "the game database lost a write");
  return onFile;
}

}  // namespace plenwick::fuzz
