/*
 * Merges two languages of a source table into one sorted map and reads it by key. build() enters
 * the English texts, then the chosen language's, then the two codes, each step overwriting equal
 * keys from before. The readers look keys up without adding entries.
 */
#include "l10n/translation.h"

namespace plenwick {
namespace {

// Returns the first entry with this code, or null, which addTexts takes as no texts.
const LanguageTexts* findLanguage(SourceTable source, std::string_view code) {
  for (const LanguageTexts& language : source)
    if (language.code == code) return &language;
  return nullptr;
}

void addTexts(std::map<std::string, std::string, std::less<>>& entries, const LanguageTexts* language) {
  if (!language) return;
  for (const SourceText& t : language->texts) entries.insert_or_assign(std::string(t.key), std::string(t.text));
}

}  // namespace

Translation Translation::build(std::string_view lang, const std::optional<std::string>& localeCountry,
                               SourceTable source) {
  Translation table;
  // English first, then the language's own texts over it: a key keeps its English text
  // exactly when the language has none.
  addTexts(table.entries_, findLanguage(source, kEnglish));
  addTexts(table.entries_, findLanguage(source, lang));
  // Written after the texts, so a source key named "lang" or "country_lang" cannot replace these
  // values.
  table.entries_.insert_or_assign("lang", std::string(lang));
  table.entries_.insert_or_assign(
      "country_lang", localeCountry && !localeCountry->empty() ? *localeCountry : std::string(kUnknownCountry));
  return table;
}

const std::string& Translation::operator[](std::string_view key) const {
  // Static, so the reference returned for an absent key outlives the call.
  static const std::string none;
  auto it = entries_.find(key);
  return it == entries_.end() ? none : it->second;
}

bool Translation::contains(std::string_view key) const { return entries_.find(key) != entries_.end(); }

}  // namespace plenwick
