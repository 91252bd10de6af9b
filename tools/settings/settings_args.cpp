/*
 * Turns the command-line words into arguments, in their order, and stops at the first wrong one,
 * so a caller gets the whole list or one message. Each word is split at its first '=', its key
 * looked up among the store's names, and its value typed by its digits.
 */
#include "tools/settings/settings_args.h"

#include <charconv>
#include <cstdint>
#include <utility>

namespace plenwick::settings_tool {

namespace {

bool looksInteger(const std::string& s) {
  std::size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
  // Empty text and a lone "-" have no digit, so they stay text.
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

}  // namespace

Result<std::vector<Argument>> parseArguments(const std::vector<std::string>& args) {
  using Parsed = Result<std::vector<Argument>>;
  std::vector<Argument> arguments;
  for (const std::string& arg : args) {
    const std::size_t eq = arg.find('=');
    const std::string key = arg.substr(0, eq);
    if (key.empty()) return Parsed::failure("\"" + arg + "\" names no key");
    const std::optional<SettingName> name = findSettingName(key);
    if (!name) return Parsed::failure("\"" + key + "\" is not a key of the settings store");
    Argument a{*name, std::nullopt};
    if (eq != std::string::npos) {
      const std::string value = arg.substr(eq + 1);
      if (looksInteger(value)) {
        std::int64_t number = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
        // Digits alone can still be out of range: 99999999999999999999 is refused here, not kept
        // as text.
        if (ec != std::errc() || end != value.data() + value.size())
          return Parsed::failure(key + ": " + value + " does not fit a 64-bit integer");
        a.value = SettingValue(number);
      } else {
        a.value = SettingValue(value);
      }
    }
    arguments.push_back(std::move(a));
  }
  return Parsed::success(std::move(arguments));
}

}  // namespace plenwick::settings_tool
