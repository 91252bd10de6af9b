/*
 * Assembles the settings catalogue from catalogue_data and answers questions about it. A stored
 * value becomes a displayed title in steps: findEntry locates the entry by key, findChoice turns
 * the value into an index, and choiceTitle turns the index into text through Titles::in.
 */
#include "storage/settings_catalogue.h"

#include "storage/catalogue_data.h"

namespace plenwick {

const std::string& Titles::in(std::string_view lang) const {
  if (lang == "ru") return ru;
  if (lang == "ja") return ja;
  if (lang == "ko") return ko;
  if (lang == "zh") return zh;
  if (lang == "pt") return pt;
  return en;
}

std::string_view columnName(ValueColumn column) { return column == ValueColumn::Text ? "text" : "int"; }

std::string_view entryTypeName(EntryType type) {
  switch (type) {
    case EntryType::Select:
      return "select";
    case EntryType::Support:
      return "support";
    // Switch leaves the statement to share the final return, which also gives a result for a value
    // outside the enumeration.
    case EntryType::Switch:
      break;
  }
  return "switch";
}

namespace settings_catalogue {
std::vector<SettingsGroup> init() { return catalogue_data::groups(); }
SettingsPrefs preferences() { return catalogue_data::screenColours(); }
// A code added here also needs a field in Titles and a branch in Titles::in, or its titles come
// out in English.
std::vector<std::string> langList() { return {"en", "ru", "ja", "ko", "zh", "pt"}; }
}  // namespace settings_catalogue

SettingsCatalogue standardCatalogue() {
  return {settings_catalogue::init(), settings_catalogue::preferences(), settings_catalogue::langList()};
}

const SettingsEntry* findEntry(const std::vector<SettingsGroup>& groups, std::string_view key) {
  for (const auto& group : groups) {
    for (const auto& entry : group.settings) {
      // The pointer refers into the caller's vector, so it lasts only as long as that vector is
      // neither changed nor destroyed.
      if (entry.key == key) return &entry;
    }
  }
  return nullptr;
}

std::optional<std::size_t> findChoice(const SettingsEntry& entry, const SettingValue& value) {
  for (std::size_t i = 0; i < entry.values.size(); ++i) {
    if (entry.values[i].value == value) return i;
  }
  return std::nullopt;
}

std::string choiceTitle(const SettingsEntry& entry, std::size_t index, std::string_view lang) {
  if (index >= entry.values.size()) return {};
  std::string title = entry.values[index].name.in(lang);
  const std::size_t position = index + 1;  // `numerate` counts choices from 1
  // With numerate 2, index 0 keeps its plain title, index 1 (position 2) gets " 1" and index 2
  // gets " 2". The test for a positive numerate is needed because 0 would otherwise match every
  // position.
  if (entry.numerate > 0 && position >= static_cast<std::size_t>(entry.numerate)) {
    title += " " + std::to_string(position - static_cast<std::size_t>(entry.numerate) + 1);
  }
  return title;
}

std::string currentChoiceTitle(const SettingsEntry& entry, const SettingValue& value, std::string_view lang) {
  const auto index = findChoice(entry, value);
  return index ? choiceTitle(entry, *index, lang) : std::string();
}

}  // namespace plenwick
