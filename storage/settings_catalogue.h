#pragma once
// The settings the player can see and change: groups of entries with their titles in the six
// interface languages, their keys, columns and defaults, and for choices the values offered.
// The settings store writes the defaults from it; the settings screen draws itself from it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/setting_value.h"

namespace plenwick {

// One text in each interface language, in the order of langList().
struct Titles {
  std::string en, ru, ja, ko, zh, pt;
  // The title in the language code lang; English for a code the catalogue does not know.
  const std::string& in(std::string_view lang) const;
};

// Which column of the settings table holds an entry's value (`var`).
enum class ValueColumn { Int, Text };
std::string_view columnName(ValueColumn column);  // "int" or "text"

enum class EntryType { Switch, Select, Support };
std::string_view entryTypeName(EntryType type);  // "switch", "select" or "support"

struct SettingsChoice {
  Titles name;
  SettingValue value;
  std::string locked;     // a settings key; the choice is locked unless it reads 1 ("" none)
  std::string lock_link;  // the action of a locked choice; "" means `locked` names it
  std::string image;      // a picture file for the choice's row ("" none)
  // A card picture for the row: the sheet the card sprite is made with, its sequence table and
  // the sequence to show ("" none).
  std::string sprite;
  std::string sequence;
  std::string sequence_name;
};

struct SettingsEntry {
  Titles name;
  std::string key;
  ValueColumn var = ValueColumn::Int;
  SettingValue defaultValue;  // the entry's `default`
  EntryType type = EntryType::Switch;
  std::vector<SettingsChoice> values;  // empty for a switch or a support row
  std::string locked;
  std::string lock_link;
  // 1-based choice index from which choice titles get a running number (" 1", " 2", ...);
  // 0 for none.
  int numerate = 0;
};

struct SettingsGroup {
  Titles group;  // upper case
  std::vector<SettingsEntry> settings;
};

// A colour as red, green and blue fractions from 0 to 1.
struct Rgb {
  double r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// The settings screen's colours.
struct SettingsPrefs {
  Rgb window_bg, header_bg, header_text, group_text, group_line, option_text, option_text_value,
      option_line, option_bg;
};

// The catalogue module.
namespace settings_catalogue {
std::vector<SettingsGroup> init();
SettingsPrefs preferences();
std::vector<std::string> langList();
}  // namespace settings_catalogue

// Everything the settings store takes from the catalogue module.
struct SettingsCatalogue {
  std::vector<SettingsGroup> groups;
  SettingsPrefs prefs;
  std::vector<std::string> languages;
};
SettingsCatalogue standardCatalogue();

// The entry with key in groups, or null.
const SettingsEntry* findEntry(const std::vector<SettingsGroup>& groups, std::string_view key);
// The index of the choice whose value equals value (an integer never equals a text).
std::optional<std::size_t> findChoice(const SettingsEntry& entry, const SettingValue& value);
// The title of entry.values[index] in lang, with its running number where `numerate` applies.
std::string choiceTitle(const SettingsEntry& entry, std::size_t index, std::string_view lang);
// The title of the choice that value selects, or "" when no choice has that value.
std::string currentChoiceTitle(const SettingsEntry& entry, const SettingValue& value, std::string_view lang);

}  // namespace plenwick
