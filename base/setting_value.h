#pragma once
// A stored value is an integer or a text, never a boolean. The key-value port is how layers
// that must not know the database (the table model, the screens' logic) read and write settings.
#include <cstdint>
#include <string>
#include <variant>

#include "base/setting_name.h"

namespace plenwick {

using SettingValue = std::variant<std::int64_t, std::string>;

inline bool isInt(const SettingValue& v) { return std::holds_alternative<std::int64_t>(v); }
inline bool isText(const SettingValue& v) { return std::holds_alternative<std::string>(v); }

// The integer, or 0 for a text.
inline std::int64_t asInt(const SettingValue& v) {
  return isInt(v) ? std::get<std::int64_t>(v) : 0;
}
// The text, or "" for an integer.
inline std::string asText(const SettingValue& v) {
  return isText(v) ? std::get<std::string>(v) : std::string();
}

class SettingsPort {
 public:
  virtual ~SettingsPort() = default;
  // The value of key, or the integer 0 when there is none.
  virtual SettingValue get(SettingName key) = 0;
  virtual void set(SettingName key, const SettingValue& value) = 0;
};

}  // namespace plenwick
