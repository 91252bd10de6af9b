#pragma once
// Between the database's column values and setting values.
#include <optional>

#include "base/setting_value.h"
#include "engine/data/database.h"

namespace plenwick {

inline eng::DbValue toDbValue(const SettingValue& value) {
  return std::visit([](const auto& v) { return eng::DbValue{v}; }, value);
}

// The column's value, or nothing for NULL. A REAL, which only another program could have
// written, reads as an integer when it is whole and as its text otherwise.
std::optional<SettingValue> columnValue(const eng::DbValue& value);

// As columnValue, but the empty text counts as no value too.
std::optional<SettingValue> nonEmptyValue(const eng::DbValue& value);

}  // namespace plenwick
