#pragma once
// The names screen-wide key listeners receive: "back" (Escape, Backspace, a phone's back key),
// "enter" (Return), a lower-case letter, "ctrl+" and a letter, and the function keys "f1" to
// "f12". The window and the automation's `key` command use the same names.
#include <string>

namespace eng {

inline bool isKeyName(const std::string& name) {
  auto letter = [](const std::string& s) { return s.size() == 1 && s[0] >= 'a' && s[0] <= 'z'; };
  if (name == "back" || name == "enter" || letter(name)) return true;
  if (name.rfind("ctrl+", 0) == 0) return letter(name.substr(5));
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
    const std::string digits = name.substr(1);
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0') return false;
    const int n = std::stoi(digits);
    return n >= 1 && n <= 12;
  }
  return false;
}

}  // namespace eng
