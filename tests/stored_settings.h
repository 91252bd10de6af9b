#pragma once
// Settings of a documents folder written and read from a test, as the game's store keeps them.
#include <filesystem>
#include <map>
#include <string>

#include "storage/settings_store.h"
#include "storage/tests/store_test_support.h"

namespace plenwick::scenario {

using plenwick::testing::settingNamed;

inline void storeSettings(const std::filesystem::path& documents, const std::map<std::string, SettingValue>& values) {
  SettingsStore store(documents, "English");
  for (const auto& [k, v] : values) store.set(settingNamed(k), v);
}

inline SettingValue storedSetting(const std::filesystem::path& documents, SettingName key) {
  SettingsStore store(documents, "English");
  return store.get(key);
}

}  // namespace plenwick::scenario
