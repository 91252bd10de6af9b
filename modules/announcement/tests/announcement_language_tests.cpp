// The language an announcement is asked in, its tick box's label and the day it silences.
#include <gtest/gtest.h>

#include <cstdlib>

#include "modules/announcement/announcement_language.h"

namespace plenwick::announcement {
namespace {

TEST(AnnouncementLanguage, PortugueseByRegionKnownLanguagesStayTheRestIsEnglish) {
  struct Case {
    std::string locale, lang;
  } cases[] = {{"pt_BR", "pt-BR"}, {"pt-BR", "pt-BR"}, {"pt", "pt-PT"},  {"pt_PT", "pt-PT"}, {"Português", "pt-PT"},
               {"nl", "en"},       {"nl_NL", "en"},    {"de_DE", "de"},  {"Русский", "ru"},  {"ja", "ja"},
               {"it_IT", "it"},    {"", "en"}};
  for (const auto& c : cases) EXPECT_EQ(announcementLanguage(c.locale), c.lang) << c.locale;
  EXPECT_EQ(noMoreTodayLabel("pt-BR"), "Sem mais para hoje");
  EXPECT_EQ(noMoreTodayLabel("xx"), "No more for today");
}

TEST(AnnouncementLanguage, TheDayHasNoLeadingZeros) {
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(dayText(1709769600), "2024-3-7");         // 2024-03-07 00:00
  EXPECT_EQ(dayText(1709855999), "2024-3-7");         // 23:59:59 the same day
  EXPECT_EQ(dayText(1709856000), "2024-3-8");         // midnight
}

}  // namespace
}  // namespace plenwick::announcement
