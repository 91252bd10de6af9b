#pragma once
// The keys screen-wide key listeners hear: the back key (Escape, Backspace, a phone's back key),
// Enter (Return), a lower-case letter alone or with Ctrl, and the function keys F1 to F12. Inside
// they are `Key` values; their names ("back", "enter", "h", "ctrl+z", "f2") are for the edges:
// the automation's `key` command reads them and messages print them.
#include <optional>
#include <string>

namespace eng {

struct Key {
  enum class Kind { Back, Enter, Letter, CtrlLetter, Function };
  Kind kind = Kind::Back;
  char letter = 0;  // 'a'..'z' for Letter and CtrlLetter
  int number = 0;   // 1..12 for Function

  static constexpr Key back() { return {Kind::Back}; }
  static constexpr Key enter() { return {Kind::Enter}; }
  static constexpr Key plain(char letter) { return {Kind::Letter, letter}; }
  static constexpr Key ctrl(char letter) { return {Kind::CtrlLetter, letter}; }
  static constexpr Key function(int number) { return {Kind::Function, 0, number}; }
  friend constexpr bool operator==(const Key&, const Key&) = default;
};

enum class KeyPhase { Down, Up };

inline std::string keyName(const Key& key) {
  switch (key.kind) {
    case Key::Kind::Back: return "back";
    case Key::Kind::Enter: return "enter";
    case Key::Kind::Letter: return std::string(1, key.letter);
    case Key::Kind::CtrlLetter: return "ctrl+" + std::string(1, key.letter);
    case Key::Kind::Function: return "f" + std::to_string(key.number);
  }
  return "";
}

// The key a name stands for; nullopt for a name that is none ("escape", "Z", "f13").
inline std::optional<Key> parseKey(const std::string& name) {
  auto letter = [](const std::string& s) { return s.size() == 1 && s[0] >= 'a' && s[0] <= 'z'; };
  if (name == "back") return Key::back();
  if (name == "enter") return Key::enter();
  if (letter(name)) return Key::plain(name[0]);
  if (name.rfind("ctrl+", 0) == 0) {
    const std::string rest = name.substr(5);
    return letter(rest) ? std::optional<Key>(Key::ctrl(rest[0])) : std::nullopt;
  }
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
    const std::string digits = name.substr(1);
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0') return std::nullopt;
    const int n = std::stoi(digits);
    if (n >= 1 && n <= 12) return Key::function(n);
  }
  return std::nullopt;
}

}  // namespace eng
