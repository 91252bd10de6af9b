#pragma once
// Turns the platform's interface-language setting into one of the app's language codes.
#include <string>
#include <string_view>
#include <vector>

namespace plenwick {

// uiLanguage is a language name in its own language ("Русский") or a code ("pt-BR"). Known
// names map by exact comparison; anything else is cut to its first two bytes. A result that
// is not in languagesList becomes "en".
std::string detectLanguage(std::string_view uiLanguage, const std::vector<std::string>& languagesList);

}  // namespace plenwick
