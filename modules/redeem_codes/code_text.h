#pragma once
// The promo code as the window shows it: at most five characters, in upper case.
#include <cstddef>
#include <optional>
#include <string>

namespace plenwick::redeem_codes {

inline constexpr std::size_t kCodeLength = 5;  // characters of a code

// UTF-8 text in upper case, non-Latin letters too (Cyrillic, Greek, accented Latin).
std::string upperCase(const std::string& utf8);

// What an edit of the hidden field does: within five characters the display shows the text
// in upper case; a longer text (a sixth character, a long paste) is refused and the field is
// set back to what the display shows, which is returned as `fieldReset`.
struct CodeEdit {
  std::string display;
  std::optional<std::string> fieldReset;
};
CodeEdit editCode(const std::string& fieldText, const std::string& shown);

}  // namespace plenwick::redeem_codes
