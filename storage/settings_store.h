#pragma once
// The settings store: every named preference and small piece of game state, one row per key
// in the "settings" table of "settings.db". Numbers come back as numbers and texts as texts.
// On every start it writes the catalogue's default for each entry that has no row yet; stored
// values are never reset. Failed statements are ignored: a failed read gives 0, a failed
// write is lost.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/setting_value.h"
#include "engine/data/database.h"
#include "storage/settings_catalogue.h"

namespace plenwick {

class SettingsStore final : public SettingsPort {
 public:
  static constexpr const char* kFileName = "settings.db";

  // Opens (or creates) settings.db in documentsFolder, detects the language from the
  // platform's interface-language setting and runs the defaults pass over the catalogue.
  SettingsStore(const std::filesystem::path& documentsFolder, std::string_view uiLanguage,
                SettingsCatalogue catalogue = standardCatalogue());

  // The value of key: the last row's integer if it has one, else its non-empty text, else 0.
  SettingValue get(const std::string& key) override;
  // Stores value in the column of its kind (text or int), leaving the other column as it was.
  void set(const std::string& key, const SettingValue& value) override;

  // Current values of the catalogue keys and of every key set since the start, for the
  // settings screen; a row whose column is empty has no value here. get never reads it.
  const std::map<std::string, SettingValue>& settingsArray() const { return settingsArray_; }
  const std::vector<SettingsGroup>& settingsList() const { return catalogue_.groups; }
  const SettingsPrefs& settingsPrefs() const { return catalogue_.prefs; }
  const std::vector<std::string>& languagesList() const { return catalogue_.languages; }
  const std::string& detectedLanguage() const { return language_; }

 private:
  void fillDefaults();
  SettingValue firstStartValue(const SettingsEntry& entry) const;

  eng::Database db_;
  SettingsCatalogue catalogue_;
  std::string language_;
  std::map<std::string, SettingValue> settingsArray_;
};

}  // namespace plenwick
