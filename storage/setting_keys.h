#pragma once
// Every key that any part of the app keeps in the settings store, with its type and default,
// so that all parts share one vocabulary: one row for each of base/setting_name.h's names.
#include <optional>
#include <string_view>
#include <vector>

#include "base/setting_name.h"
#include "base/setting_value.h"
#include "storage/settings_catalogue.h"

namespace plenwick {

enum class KeyDefault {
  Fixed,             // defaultValue
  Catalogue,         // the settings catalogue's entry decides
  DetectedLanguage,  // the language found at the first start
  None,              // no row until the app writes one
};

struct SettingKey {
  SettingName key;
  ValueColumn type;
  // Only the settings screen writes it, so it must be a catalogue entry with a default.
  bool catalogue;
  KeyDefault defaultKind;
  SettingValue defaultValue;                          // for KeyDefault::Fixed
  std::optional<std::int64_t> defaultOutsideRussian;  // the first start's value outside Russian
  std::string_view meaning;
};

const std::vector<SettingKey>& settingKeys();
const SettingKey* findSettingKey(std::string_view key);

}  // namespace plenwick
