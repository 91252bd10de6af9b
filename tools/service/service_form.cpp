/*
 * Splits a form body into name and value pairs once, at construction, and answers lookups from
 * that list. Decoding and checking are separate functions that a caller applies to a raw value
 * when it needs them.
 */
#include "tools/service/service_form.h"

#include <cstdint>

#include "engine/net/request_log.h"

namespace service {

FormFields::FormFields(std::string_view body) : fields_(eng::splitFormFields(body)) {}

std::optional<std::string> FormFields::raw(std::string_view name) const {
  for (const auto& [n, v] : fields_) {
    if (n == name) return v;
  }
  return std::nullopt;
}

std::string FormFields::rawOr(std::string_view name, std::string fallback) const {
  return raw(name).value_or(std::move(fallback));
}

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

std::string formDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
      // Two hex digits make one byte: "%4a" gives 4 * 16 + 10 = 74, the letter J.
      out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

bool plainText(std::string_view s, std::size_t max, bool mayBeEmpty) {
  if (s.size() > max || (!mayBeEmpty && s.empty())) return false;
  // Read as unsigned so that bytes from 0x80 up, as in UTF-8 text, pass instead of comparing as
  // negative.
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

std::optional<std::int64_t> parseId(std::string_view text) {
  // Eighteen nines are still below the int64 limit of about 9.2e18, so the loop cannot overflow.
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value <= 0) return std::nullopt;
  return value;
}

}  // namespace service
