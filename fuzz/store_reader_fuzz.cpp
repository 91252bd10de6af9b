// The settings store and the game database over any file: the bytes become settings.db and
// data.db, and each store opens them (moving them aside when they are not its database), reads
// every kind of value and writes one, which must read back.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "storage/game_database.h"
#include "storage/settings_store.h"

namespace fs = std::filesystem;
using namespace plenwick;

namespace {

// In memory-backed /dev/shm where there is one: the stores sync every write, and a disk's
// syncs would slow fuzzing a hundredfold.
const fs::path& folder() {
  static const fs::path made = [] {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "plenwick-fuzz-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  return made;
}

void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "store_reader: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path docs = folder() / "docs";
  std::error_code ec;
  fs::remove_all(docs, ec);
  fs::create_directories(docs);
  for (const char* name : {"settings.db", "data.db"}) {
    std::ofstream(docs / name, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(size));
  }
  {
    SettingsStore settings(docs, "English");
    for (const char* key : {"lang", "lastGame", "wins", "sound", "decktype", "unknown"}) settings.get(key);
    settings.set("wins", asInt(settings.get("wins")) + 1);
    settings.set("lastGame", std::string("text"));
    check(settings.get("lastGame") == SettingValue{std::string("text")}, "the settings store lost a write");
  }
  {
    GameDatabase game(docs);
    game.getSetting("user_id");
    game.getSetting("selected_country");
    game.cardsOfType(1);
    game.distinctCards();
    game.allCards();
    game.setSetting("user_id", std::int64_t{5});
    check(game.getSetting("user_id") == SettingValue{std::int64_t{5}}, "the game database lost a write");
  }
  return 0;
}
