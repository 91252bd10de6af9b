// The settings store and the game database over valid files whose rows hold any values: the
// bytes say which rows to add (key, and a value of any SQLite kind: NULL, integer, real, text,
// blob). Each store opens them, reads every catalogue key and the collection, and a value it
// writes reads back. Far more inputs reach the stores' reading than raw bytes as a file do.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/data/database.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/scratch_folder.h"
#include "fuzz/store_exercise.h"

namespace fs = std::filesystem;
using namespace plenwick;

namespace {


// Both store files as a first start leaves them, made once.
const fs::path& templateFolder() {
  static const fs::path made = [] {
    const fs::path folder = plenwick::fuzz::freshFolder("template");
    { SettingsStore settings(folder, "English"); }
    { GameDatabase data(folder); }
    return folder;
  }();
  return made;
}

eng::DbValue anyValue(plenwick::fuzz::FuzzInput& in) {
  switch (in.byte() % 6) {
    case 0: return std::monostate{};
    case 1: return static_cast<std::int64_t>(static_cast<std::int8_t>(in.byte()));
    case 2: {
      std::int64_t v = 0;
      for (int i = 0; i < 8; ++i) v = v << 8 | in.byte();
      return v;
    }
    case 3: return in.anyDouble();
    default: return in.text(in.byte() % 64);
  }
}

std::string anyKey(plenwick::fuzz::FuzzInput& in) {
  const std::uint8_t pick = in.byte();
  if (pick < 200) return plenwick::fuzz::kStoreKeys[pick % std::size(plenwick::fuzz::kStoreKeys)];
  return in.text(pick % 16);
}


// Adds the rows the bytes describe, each through its own bound statement.
void addRows(const fs::path& docs, plenwick::fuzz::FuzzInput& in) {
  // a file that cannot be opened takes no rows: the game then starts from nothing
  eng::Database settings = eng::Database::open(docs / "settings.db").valueOr(eng::Database());
  eng::Database data = eng::Database::open(docs / "data.db").valueOr(eng::Database());
  for (int row = 0; row < 32; ++row) {
    const std::uint8_t table = in.byte();
    if (table == 0 && row > 0) break;
    switch (table % 3) {
      case 0:
        (void)settings.exec(R"(INSERT INTO settings ("key", "text", "int", "hash") VALUES (?, ?, ?, ?))", anyKey(in),
                            anyValue(in), anyValue(in), anyValue(in));
        break;
      case 1:
        (void)data.exec(R"(INSERT INTO settings ("var", "text", "int") VALUES (?, ?, ?))", anyKey(in), anyValue(in),
                        anyValue(in));
        break;
      default:
        (void)data.exec(R"(INSERT INTO collection ("card", "type", "date", "hash") VALUES (?, ?, ?, ?))", anyValue(in),
                        anyValue(in), anyValue(in), anyValue(in));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path docs = plenwick::fuzz::freshFolder("docs");
  for (const char* name : {"settings.db", "data.db"}) fs::copy_file(templateFolder() / name, docs / name);
  plenwick::fuzz::FuzzInput in(data, size);
  addRows(docs, in);
  plenwick::fuzz::check(plenwick::fuzz::exerciseStores(docs), "a valid settings file was given up");
  return 0;
}
