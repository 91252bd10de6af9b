/*
 * Reduces a language name or locale code to a short language code: an exact table lookup first,
 * truncation for names not in the table, then a check against the caller's list.
 */
#include "storage/language_detection.h"

#include <algorithm>
#include <utility>

namespace plenwick {
namespace {

// Exact names (case and accents matter) and the codes they stand for.
constexpr std::pair<std::string_view, std::string_view> kNames[] = {
    {"русский", "ru"},  {"Русский", "ru"}, {"Беларуская", "ru"}, {"українська", "ru"},
    {"Українська", "ru"}, {"uk", "ru"},    {"be", "ru"},
    {"english", "en"},  {"English", "en"},
    {"čeština", "cs"},
    {"français", "fr"}, {"Français", "fr"},
    {"suomi", "fi"},    {"Suomi", "fi"},
    {"nederlands", "nl"}, {"Nederlands", "nl"},
    {"svenska", "sv"},  {"Svenska", "sv"},
    {"Türkçe", "tr"},
    {"español", "es"},  {"Español", "es"},
    {"italiano", "it"}, {"Italiano", "it"},
    {"português", "pt"}, {"Português", "pt"},
    {"deutsch", "de"},  {"Deutsch", "de"},
    {"日本語", "ja"},
    {"한국어", "ko"},
    {"中文", "zh"},     {"zh_CN", "zh"},       {"zh-Hans", "zh"},
};

}  // namespace

std::string detectLanguage(std::string_view uiLanguage, const std::vector<std::string>& languagesList) {
  std::string code;
  const auto named = std::find_if(std::begin(kNames), std::end(kNames),
                                  [&](const auto& entry) { return entry.first == uiLanguage; });
  // The table has to win over truncation: "uk" maps to "ru" here, while cutting it would leave
  // "uk".
  if (named != std::end(kNames)) {
    code = named->second;
  } else {
    // A regional code such as "pt-BR" keeps its language part.
    code = uiLanguage.substr(0, 2);
  }
  // Table hits are checked too: "suomi" gives "fi", which turns into "en" if the list lacks "fi".
  // The fallback itself is not looked up, so even an empty list yields "en". An empty uiLanguage
  // also ends here, as substr then returns an empty text.
  if (std::find(languagesList.begin(), languagesList.end(), code) == languagesList.end()) code = "en";
  return code;
}

}  // namespace plenwick
