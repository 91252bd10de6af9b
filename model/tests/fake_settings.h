#pragma once
// An in-memory settings store with the real store's reading rules: each key has a text and an
// integer column; a missing key or an empty text reads the integer 0, and when a row holds
// both, the integer wins.
#include <map>
#include <optional>
#include <string>

#include "base/setting_value.h"

namespace plenwick::model::testing {

class FakeSettings : public SettingsPort {
 public:
  SettingValue get(SettingName key) override {
    const auto it = rows_.find(key.text());
    SettingValue result = std::int64_t{0};
    if (it == rows_.end()) return result;
    if (it->second.text && !it->second.text->empty()) result = *it->second.text;
    if (it->second.integer) result = *it->second.integer;
    return result;
  }

  void set(SettingName key, const SettingValue& value) override {
    Row& row = rows_[std::string(key.text())];
    if (isText(value)) {
      row.text = asText(value);
    } else {
      row.integer = asInt(value);
    }
  }

  std::int64_t integer(SettingName key) { return asInt(get(key)); }
  std::string text(SettingName key) { return asText(get(key)); }
  bool has(SettingName key) const { return rows_.count(key.text()) > 0; }

 private:
  struct Row {
    std::optional<std::string> text;
    std::optional<std::int64_t> integer;
  };
  std::map<std::string, Row, std::less<>> rows_;
};

}  // namespace plenwick::model::testing
