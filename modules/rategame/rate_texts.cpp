#include "modules/rategame/rate_texts.h"

#include <map>

#include "storage/language_detection.h"

namespace plenwick::rategame {

std::string windowLanguage(const std::string& uiLanguage) {
  // the names of the three languages map to "ru"; a code such as "uk_UA" keeps its first two letters
  const std::string code = detectLanguage(uiLanguage, {"ru", "uk", "be"});
  return code == "ru" || code == "uk" || code == "be" ? "ru" : "en";
}

const std::string& rateText(const std::string& lang, const std::string& key) {
  using Table = std::map<std::string, std::string>;
  static const Table en{{"rate_text1", "Please, rate our game"},
                        {"rate_text2", "That'll give us motivation"},
                        {"rate_text3", "and enjoyment to improve it :)"},
                        {"rate_good", "PERFECT"},
                        {"rate_normal", "GOOD"},
                        {"rate_bad", "BAD"}};
  static const Table ru{{"rate_text1", "Пожалуйста, оцените нашу игру"},
                        {"rate_text2", "это лучший стимул для её"},
                        {"rate_text3", "дальнейшего развития :)"},
                        {"rate_good", "ОТЛИЧНО"},
                        {"rate_normal", "ХОРОШО"},
                        {"rate_bad", "ПЛОХО"}};
  static const std::string none;
  const Table& table = lang == "ru" ? ru : en;
  auto it = table.find(key);
  return it == table.end() ? none : it->second;
}

}  // namespace plenwick::rategame
