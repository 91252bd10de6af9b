// The rating window's language and the support page's address and navigation rule.
#include <gtest/gtest.h>

#include "modules/rategame/rate_texts.h"
#include "modules/rategame/support_page.h"

namespace plenwick::rategame {
namespace {

TEST(RateWindowLanguage, RussianForRussianBelarusianAndUkrainianElseEnglish) {
  struct Case {
    std::string ui, lang;
  } cases[] = {{"Русский", "ru"}, {"uk", "ru"},     {"uk_UA", "ru"}, {"Українська", "ru"}, {"be", "ru"},
               {"ru_RU", "ru"},   {"Deutsch", "en"}, {"de_DE", "en"}, {"English", "en"},    {"", "en"}};
  for (const auto& c : cases) EXPECT_EQ(windowLanguage(c.ui), c.lang) << c.ui;
  EXPECT_EQ(rateText("ru", "rate_bad"), "ПЛОХО");
  EXPECT_EQ(rateText("en", "rate_text3"), "and enjoyment to improve it :)");
  EXPECT_EQ(rateText("en", "nonsense"), "");
}

TEST(SupportPage, QueryInOrderAndClosewindowCloses) {
  EXPECT_EQ(supportPageUrl("http://127.0.0.1:9", {"ru", "plenwick", "ab12", "1.2 beta"}),
            "http://127.0.0.1:9/support/index.php?lang=ru&game=plenwick&device_id=ab12&version=1%2E2+beta");
  EXPECT_EQ(supportNavigation("closewindow"), Navigation::close);
  EXPECT_EQ(supportNavigation("closewindow://done"), Navigation::close);
  EXPECT_EQ(supportNavigation("http://127.0.0.1:9/support/send.php"), Navigation::load);
}

}  // namespace
}  // namespace plenwick::rategame
