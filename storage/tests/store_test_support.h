#pragma once
// Helpers for tests that look into a store's file next to the store itself.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/data/database.h"
#include "engine/data/tests/temp_dir.h"
#include "storage/settings_catalogue.h"

namespace plenwick::testing {

using eng::testing::TempDir;

// The store's name for a key a test has as a text; a key the store does not have stops the test.
inline SettingName settingNamed(const std::string& key) {
  const std::optional<SettingName> name = findSettingName(key);
  if (!name) throw std::invalid_argument("not a key of the settings store: " + key);
  return *name;
}

inline std::int64_t countRows(eng::Database& db, const std::string& sql) {
  const auto rows = db.query(sql).valueOr({});
  if (rows.empty() || !std::holds_alternative<std::int64_t>(rows[0][0])) return -1;
  return std::get<std::int64_t>(rows[0][0]);
}

inline SettingsEntry intEntry(std::string key, std::int64_t defaultValue) {
  SettingsEntry e;
  // The names copy the key before the next line moves it away, so these two lines must keep their
  // order.
  e.name = {key, key, key, key, key, key};
  e.key = std::move(key);
  e.var = ValueColumn::Int;
  e.defaultValue = defaultValue;
  e.type = EntryType::Switch;
  return e;
}

inline SettingsEntry textEntry(std::string key, std::string defaultValue) {
  // Reuses the integer entry for key and names, then replaces what differs for text.
  SettingsEntry e = intEntry(std::move(key), 0);
  e.var = ValueColumn::Text;
  e.defaultValue = std::move(defaultValue);
  e.type = EntryType::Select;
  return e;
}

inline SettingsCatalogue catalogueOf(std::vector<SettingsEntry> entries) {
  SettingsCatalogue c;
  c.groups.push_back({{"G", "G", "G", "G", "G", "G"}, std::move(entries)});
  c.languages = {"en", "ru", "ja", "ko", "zh", "pt"};
  return c;
}

}  // namespace plenwick::testing
