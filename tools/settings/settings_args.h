#pragma once
// The tool's arguments: KEY reads a value, KEY=VALUE stores one (digits, with an optional
// minus sign, store an integer; anything else a text). All are checked before any is acted on,
// each key against the store's names.
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "base/setting_value.h"

namespace plenwick::settings_tool {

struct Argument {
  SettingName key;
  std::optional<SettingValue> value;  // none: print the stored value
};

// The arguments, or the reason that names the first wrong one.
Result<std::vector<Argument>> parseArguments(const std::vector<std::string>& args);

}  // namespace plenwick::settings_tool
