#pragma once
// The interface texts as written by the translators: for each language, its texts by key.
// A language may lack a key; the built table then shows the English text.
#include <array>
#include <span>
#include <string_view>

namespace plenwick {

struct SourceText {
  std::string_view key;
  std::string_view text;
};

struct LanguageTexts {
  std::string_view code;  // "en", "ru", ...
  std::span<const SourceText> texts;
};

using SourceTable = std::span<const LanguageTexts>;

inline constexpr std::string_view kEnglish = "en";

// The six interface languages, in the order the settings offer them.
inline constexpr std::array<std::string_view, 6> kLanguageCodes = {"ru", "en", "ja", "ko", "zh", "pt"};

// The app's own texts, one list per language.
SourceTable appTexts();

std::span<const SourceText> englishTexts();
std::span<const SourceText> russianTexts();
std::span<const SourceText> japaneseTexts();
std::span<const SourceText> koreanTexts();
std::span<const SourceText> chineseTexts();
std::span<const SourceText> portugueseTexts();

}  // namespace plenwick
