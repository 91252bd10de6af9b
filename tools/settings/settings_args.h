#pragma once
// The tool's arguments: KEY reads a value, KEY=VALUE stores one (digits, with an optional
// minus sign, store an integer; anything else a text). All are checked before any is acted on.
#include <optional>
#include <string>
#include <vector>

#include "base/setting_value.h"

namespace plenwick::settings_tool {

struct Argument {
  std::string key;
  std::optional<SettingValue> value;  // none: print the stored value
};

struct ParsedArguments {
  std::vector<Argument> arguments;
  std::string error;  // names the argument that is wrong; empty when all are usable
};

ParsedArguments parseArguments(const std::vector<std::string>& args);

}  // namespace plenwick::settings_tool
