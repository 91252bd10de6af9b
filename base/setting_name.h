#pragma once
// The names of the settings store's keys. Every read and write of a setting names its key as a
// SettingName, and a SettingName is made only from a text of kSettingNames: `get("lastGame")`
// compiles, a mistyped `get("lastGme")` does not (the compiler stops at the call of
// notASettingsKey). A key from outside (a catalogue entry, a tool's argument) is looked up with
// findSettingName. storage/setting_keys.cpp gives each name its type and default; its test checks
// that every name here has its row there.
#include <optional>
#include <string_view>

namespace plenwick {

inline constexpr std::string_view kSettingNames[] = {
    "sound", "lang", "backlight", "lefthanded", "columns", "scores", "undo", "animspeed", "unlimited_move", "hints",
    "winnable_deals", "compact_stack", "fullwidth", "bg", "back", "decktype", "deck_type", "overlay_type", "oldness",
    "nogoogle", "lastGame", "restartGame", "lastGameColumns", "restartGameColumns", "last_logo", "gcid", "games",
    "wins", "deals", "wins_in_row", "vegas_score", "rated", "lost_mark_explained", "doNotShowAnnounces",
    "collected", "collected_style", "collected_chinese", "collectedrare",
};

// Not defined: a compile-time SettingName made from a text outside kSettingNames calls it, which
// no constant expression may, so the compiler names it in its error.
void notASettingsKey();

class SettingName {
 public:
  // From a literal key text, checked while compiling.
  // Implicit, so that a call reads get("lastGame").
  consteval SettingName(const char* text) : text_(text) {
    if (!isSettingName(text_)) notASettingsKey();
  }

  constexpr std::string_view text() const { return text_; }
  friend constexpr bool operator==(SettingName, SettingName) = default;

  static constexpr bool isSettingName(std::string_view text) {
    for (std::string_view name : kSettingNames) {
      if (name == text) return true;
    }
    return false;
  }

 private:
  friend constexpr std::optional<SettingName> findSettingName(std::string_view text);
  struct Known {};
  constexpr SettingName(std::string_view text, Known) : text_(text) {}

  std::string_view text_;
};

// The name of a key given at run time, or none when the store has no such key.
constexpr std::optional<SettingName> findSettingName(std::string_view text) {
  for (std::string_view name : kSettingNames) {
    if (name == text) return SettingName(name, SettingName::Known{});
  }
  return std::nullopt;
}

}  // namespace plenwick
