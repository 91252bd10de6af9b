#pragma once
// The settings store: every named preference and small piece of game state, one row per key
// in the "settings" table of "settings.db". Numbers come back as numbers and texts as texts.
// On every start it writes the catalogue's default for each entry that has no row yet; stored
// values are never reset. A failed read gives 0. A file that is not the store's database is
// moved aside for a fresh one, and when nothing can be written the store goes on in memory and
// says so (see StoreFile).
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/setting_value.h"
#include "storage/settings_catalogue.h"
#include "storage/store_file.h"

namespace plenwick {

class SettingsStore final : public SettingsPort {
 public:
  static constexpr const char* kFileName = "settings.db";

  // Opens (or creates) settings.db in documentsFolder, detects the language from the
  // platform's interface-language setting and runs the defaults pass over the catalogue.
  SettingsStore(const std::filesystem::path& documentsFolder, std::string_view uiLanguage,
                SettingsCatalogue catalogue = standardCatalogue());

  // The value of key: the last row's integer if it has one, else its non-empty text, else 0.
  SettingValue get(SettingName key) override;
  // What the key's last row holds as written: its integer, else its text, the empty text
  // included; none when the key has no row or a failed read. (get reads the empty text as 0.)
  std::optional<SettingValue> storedValue(SettingName key);
  // Stores value in the column of its kind (text or int) and clears the other one, so the
  // value read back is the one written last.
  void set(SettingName key, const SettingValue& value) override;

  // Current values of the catalogue keys and of every key set since the start (SettingsArray),
  // which only shownValue reads; a row whose column is empty has no value here. get never reads it.
  const std::map<std::string, SettingValue>& settingsArray() const { return settingsArray_; }
  // What the settings screen shows for a catalogue entry's key: its value in settingsArray,
  // else what get reads.
  SettingValue shownValue(const std::string& key);
  const std::vector<SettingsGroup>& settingsList() const { return catalogue_.groups; }
  const SettingsPrefs& settingsPrefs() const { return catalogue_.prefs; }
  const std::vector<std::string>& languagesList() const { return catalogue_.languages; }
  const std::string& detectedLanguage() const { return language_; }

  // A short text for the player while changes are not being saved ("" while all is well), and
  // the file's state behind it.
  const std::string& storageNotice() const { return file_.notice(); }
  const StoreFile& file() const { return file_; }

 private:
  void fillDefaults();
  void fillMissingDefaults();
  SettingValue firstStartValue(const SettingsEntry& entry) const;
  SettingValue read(const std::string& key);

  StoreFile file_;
  SettingsCatalogue catalogue_;
  std::string language_;
  std::map<std::string, SettingValue> settingsArray_;
};

}  // namespace plenwick
