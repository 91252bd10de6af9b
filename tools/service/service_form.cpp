/*
 * Splits a form body into name and value pairs, kept as sent, and offers separate helpers to
 * decode, check and parse the text a caller picks out. The checks report bad input through their
 * result (nothing, false or a reason in words) and leave the refusal to the caller.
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

// A field that is there but empty gives the empty text; the fallback is for a missing one.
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
      // The decoded byte is not scanned again: %2541 becomes %41 and stays so.
      out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

bool validUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + extra >= s.size())) return false;
    // Keeps the payload bits of the lead byte: for C3 A9, 0xC3 & 0x1F is 3, and the next byte
    // makes it (3 << 6) | 0x29 = 0xE9.
    std::uint32_t cp = extra == 0 ? c : c & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (next & 0x3f);
    }
    static constexpr std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < smallest[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    i += extra + 1;
  }
  return true;
}

std::string textFault(std::string_view field, std::string_view s, TextRule rule) {
  std::string name(field);
  if (s.size() > rule.maxBytes) return name + " is longer than " + std::to_string(rule.maxBytes) + " bytes";
  if (!rule.mayBeEmpty && s.empty()) return name + " is empty";
  for (unsigned char c : s) {
    bool lineBreak = c == '\t' || c == '\r' || c == '\n';
    // Bytes from 0x80 up pass here and are left to validUtf8.
    if ((c < 0x20 || c == 0x7f) && !(rule.lineBreaks && lineBreak)) return name + " holds a control character";
  }
  if (!validUtf8(s)) return name + " is not UTF-8";
  return "";
}

std::optional<std::int64_t> parseId(std::string_view text) {
  // 18 digits stay below the 64-bit limit of about 9.2e18, so the sum below cannot overflow.
  // Leading zeros pass: 007 is 7.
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
