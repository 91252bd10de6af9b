#pragma once
// The localisation module: it reads the stored language and the device's country once, when it
// is made, and keeps one translation table that every build refills.
#include <optional>
#include <string>
#include <string_view>

#include "base/setting_value.h"
#include "l10n/source_texts.h"
#include "l10n/translation.h"

namespace plenwick {

class Localisation {
 public:
  // `settings` is read once here, for "lang"; `localeCountry` is the platform's country code.
  Localisation(SettingsPort& settings, std::optional<std::string> localeCountry,
               SourceTable source = appTexts());

  // Builds the table for the language read when the module was made.
  const Translation& init();
  // Builds the table for `langVal`.
  const Translation& init(std::string_view langVal);

  // The table of the last build; callers may keep the reference, it stays valid and follows
  // every later build.
  const Translation& translation() const { return table_; }

 private:
  SourceTable source_;
  std::string loadedLang_;
  std::optional<std::string> localeCountry_;
  Translation table_;
};

}  // namespace plenwick
