#pragma once
// One flat table of the interface texts in one language, read by key. Besides the text keys
// it holds "lang" (the language it was built for) and "country_lang" (the device's country).
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "l10n/source_texts.h"

namespace plenwick {

inline constexpr std::string_view kUnknownCountry = "Unknown";

class Translation {
 public:
  // Every key of the source table, in `lang` where that language has the key, else in English;
  // a key that neither has is left out. `localeCountry` is the platform's country code;
  // without one (or an empty one) the table says "Unknown".
  static Translation build(std::string_view lang, const std::optional<std::string>& localeCountry,
                           SourceTable source = appTexts());

  // The text of `key`, or an empty text for a key the table lacks, so that a mistyped key
  // shows nothing rather than breaking the screen.
  const std::string& operator[](std::string_view key) const;
  bool contains(std::string_view key) const;

  const std::string& lang() const { return (*this)["lang"]; }
  const std::string& countryLang() const { return (*this)["country_lang"]; }

 private:
  std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace plenwick
