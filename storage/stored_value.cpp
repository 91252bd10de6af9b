/*
 * Maps a database column's value to a setting value by trying its integer, text and real forms in
 * turn; whatever remains gives nothing.
 */
#include "storage/stored_value.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace plenwick {

std::optional<SettingValue> columnValue(const eng::DbValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return SettingValue{*i};
  if (const auto* s = std::get_if<std::string>(&value)) return SettingValue{*s};
  if (const auto* d = std::get_if<double>(&value)) {
    // The bound lies under 2^63, about 9.22e18, so the cast cannot overflow: 3.0 becomes 3, while
    // 2.5, infinity and NaN become text.
    if (std::trunc(*d) == *d && std::fabs(*d) < 9.2e18) return SettingValue{static_cast<std::int64_t>(*d)};
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", *d);
    return SettingValue{std::string(text)};
  }
  return std::nullopt;
}

std::optional<SettingValue> nonEmptyValue(const eng::DbValue& value) {
  auto result = columnValue(value);
  if (result && isText(*result) && asText(*result).empty()) return std::nullopt;
  return result;
}

}  // namespace plenwick
