/*
 * Builds the translation table for a given language, or for the stored one, always into the same
 * table_.
 */
#include "l10n/localisation.h"

#include <utility>

namespace plenwick {

// source_ is only a span, so the texts must outlive this object.
Localisation::Localisation(SettingsPort& settings, std::optional<std::string> localeCountry, SourceTable source)
    : source_(source), loadedLang_(asText(settings.get("lang"))), localeCountry_(std::move(localeCountry)) {}

const Translation& Localisation::init() { return init(loadedLang_); }

const Translation& Localisation::init(std::string_view langVal) {
  table_ = Translation::build(langVal, localeCountry_, source_);
  return table_;
}

}  // namespace plenwick
