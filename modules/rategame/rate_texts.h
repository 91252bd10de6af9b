#pragma once
// The rating window's own texts, in Russian or English.
#include <string>

namespace plenwick::rategame {

// "ru" for a Russian, Belarusian or Ukrainian interface (by name or code), "en" for any other.
std::string windowLanguage(const std::string& uiLanguage);

// The text of rate_text1, rate_text2, rate_text3, rate_good, rate_normal or rate_bad; "" for
// another key.
const std::string& rateText(const std::string& lang, const std::string& key);

}  // namespace plenwick::rategame
