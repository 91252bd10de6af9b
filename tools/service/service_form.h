#pragma once
// Reading the app's form bodies: fields are sent raw unless the protocol encodes them, and
// digests cover the raw text, so nothing is decoded unless asked.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace service {

class FormFields {
 public:
  explicit FormFields(std::string_view body);
  // The first field of that name, as sent.
  std::optional<std::string> raw(std::string_view name) const;
  std::string rawOr(std::string_view name, std::string fallback = "") const;

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

// Undoes the app's form encoder: "+" is a space and "%" with two hex digits a byte; a "%"
// without two hex digits stays as it is.
std::string formDecode(std::string_view text);

// Whole UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates.
bool validUtf8(std::string_view s);

struct TextRule {
  std::size_t maxBytes = 0;
  bool mayBeEmpty = true;
  bool lineBreaks = false;  // tab, carriage return and line feed allowed (text a player or store wrote)
};

// Why the field's text cannot be stored (too long, empty, a control character, not UTF-8, which
// PostgreSQL refuses and SQLite would keep broken), or "" when it can.
std::string textFault(std::string_view field, std::string_view s, TextRule rule);

// A positive decimal id of at most 18 digits, or nothing.
std::optional<std::int64_t> parseId(std::string_view text);

}  // namespace service
