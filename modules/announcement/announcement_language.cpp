/*
 * Maps a device locale to the language code sent with the announcement request, picks the matching
 * tick box label and writes a day as text.
 */
#include "modules/announcement/announcement_language.h"

#include <ctime>
#include <map>

#include "storage/language_detection.h"

namespace plenwick::announcement {

std::string announcementLanguage(const std::string& locale) {
  const std::string code = detectLanguage(locale, {"ru", "ja", "ko", "zh", "it", "pt", "de", "fr", "es"});
  if (code != "pt") return code;
  // The region is read right behind the two letters: "pt_BR" gives "_BR". "Português" gives no
  // such text and "pt" is too short, so both end as pt-PT.
  const std::string region = locale.size() >= 5 ? locale.substr(2, 3) : "";
  return region == "_BR" || region == "-BR" ? "pt-BR" : "pt-PT";
}

const std::string& noMoreTodayLabel(const std::string& lang) {
  static const std::map<std::string, std::string> labels{
      {"en", "No more for today"},         {"ru", "На сегодня хватит"},     {"ja", "今日のためにこれ以上ない"},
      {"zh", "没有更多的今天"},            {"ko", "오늘은 더 이상 없다"},    {"pt-BR", "Sem mais para hoje"},
      {"pt-PT", "Sem mais para hoje"},     {"it", "Non più per oggi"},      {"fr", "Pas plus pour aujourd'hui"},
      {"de", "Nicht mehr für heute"},      {"es", "No más para hoy"}};
  auto it = labels.find(lang);
  return it == labels.end() ? labels.at("en") : it->second;
}

std::string dayText(long long epochSeconds) {
  std::time_t s = static_cast<std::time_t>(epochSeconds);
  std::tm tm{};
  localtime_r(&s, &tm);
  // tm_year counts from 1900 and tm_mon from 0: 124 and 2 give 2024-3.
  return std::to_string(tm.tm_year + 1900) + "-" + std::to_string(tm.tm_mon + 1) + "-" + std::to_string(tm.tm_mday);
}

}  // namespace plenwick::announcement
