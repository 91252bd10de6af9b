#include "modules/redeem_codes/code_text.h"

#include <locale.h>
#include <wctype.h>

#include <utility>

#include "engine/core/text_field.h"

namespace plenwick::redeem_codes {

namespace {

// The code point of the well-formed sequence at s[i] and its length in bytes, or nothing.
std::optional<std::pair<char32_t, std::size_t>> codePointAt(const std::string& s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  const std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (lead >= 0x80 && extra == 0) return std::nullopt;
  if (i + extra >= s.size()) return extra == 0 ? std::optional{std::pair{char32_t{lead}, std::size_t{1}}} : std::nullopt;
  char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (c & 0x3F);
  }
  return std::pair{cp, extra + 1};
}

void append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// glibc's C.UTF-8 carries Unicode's case mapping whatever the process's own locale is
locale_t unicodeLocale() {
  static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return locale;
}

}  // namespace

std::string upperCase(const std::string& utf8) {
  std::string out;
  const locale_t locale = unicodeLocale();
  for (std::size_t i = 0; i < utf8.size();) {
    const auto found = codePointAt(utf8, i);
    if (!found) {  // a malformed byte stays as it is
      out += utf8[i++];
      continue;
    }
    const auto [cp, length] = *found;
    if (cp < 0x80) out += static_cast<char>(cp >= 'a' && cp <= 'z' ? cp - 'a' + 'A' : cp);
    else if (locale) append(out, static_cast<char32_t>(towupper_l(static_cast<wint_t>(cp), locale)));
    else out += utf8.substr(i, length);
    i += length;
  }
  return out;
}

CodeEdit editCode(const std::string& fieldText, const std::string& shown) {
  if (eng::utf8Length(fieldText) <= kCodeLength) return {upperCase(fieldText), std::nullopt};
  return {shown, shown};
}

}  // namespace plenwick::redeem_codes
