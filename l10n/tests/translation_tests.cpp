/*
 * Checks the table that Translation::build makes from a source: which language supplies each text,
 * what an absent key reads as, and how the language and country codes are stored. The cases run on
 * a small fixture with deliberate gaps, mostly through a helper that varies just the language. The
 * loops name the current case in a trace, so that a failure shows which one broke.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "l10n/translation.h"

namespace plenwick {
namespace {

// A small source table with gaps: "greeting" in every language, "farewell" without Japanese,
// "title" only in English, "ru_only" only in Russian.
constexpr SourceText kEn[] = {{"greeting", "Hello"}, {"farewell", "Bye"}, {"title", "Game"}};
constexpr SourceText kRu[] = {{"greeting", "Привет"}, {"farewell", "Пока"}, {"ru_only", "Только"}};
constexpr SourceText kJa[] = {{"greeting", "こんにちは"}};
// English stands second here, so the fallback has to be found by its code and not by its position.
constexpr LanguageTexts kFixture[] = {{"ru", kRu}, {"en", kEn}, {"ja", kJa}};

Translation buildFixture(std::string_view lang) { return Translation::build(lang, "DE", kFixture); }

TEST(TranslationBuild, TakesEachTextFromTheLanguageElseFromEnglish) {
  struct Case {
    std::string_view lang, key, expected;
  };
  const Case cases[] = {
      {"ja", "greeting", "こんにちは"},  // the language's own text
      {"ja", "farewell", "Bye"},        // no Japanese text: English
      {"ja", "title", "Game"},
      {"ru", "greeting", "Привет"},
      {"ru", "title", "Game"},
      {"ru", "ru_only", "Только"},  // a key English lacks still shows in its own language
      {"en", "farewell", "Bye"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + "/" + std::string(c.key));
    // The table is kept in a variable because operator[] returns a reference into it.
    Translation t = buildFixture(c.lang);
    EXPECT_TRUE(t.contains(c.key));
    EXPECT_EQ(t[c.key], c.expected);
  }
}

TEST(TranslationBuild, KeyWithoutTheLanguageOrEnglishIsLeftOut) {
  // Japanese takes the fallback path and English is the fallback itself; neither can supply a
  // Russian-only key.
  for (std::string_view lang : {"en", "ja"}) {
    SCOPED_TRACE(std::string(lang));
    Translation t = buildFixture(lang);
    EXPECT_FALSE(t.contains("ru_only"));
    EXPECT_EQ(t["ru_only"], "");
  }
}

TEST(TranslationBuild, UnknownLanguageShowsEnglishAndKeepsItsCode) {
  // No fixture entry has the code "de", so the English texts go in alone.
  Translation t = buildFixture("de");
  EXPECT_EQ(t["greeting"], "Hello");
  EXPECT_EQ(t["farewell"], "Bye");
  EXPECT_EQ(t["title"], "Game");
  EXPECT_EQ(t.lang(), "de");
}

TEST(TranslationBuild, MissingKeyReadsAsEmptyText) {
  Translation t = buildFixture("en");
  EXPECT_FALSE(t.contains("no_such_key"));
  EXPECT_EQ(t["no_such_key"], "");
}

TEST(TranslationBuild, HoldsLanguageAndCountryAsFieldsOfTheTable) {
  Translation t = buildFixture("ru");
  EXPECT_EQ(t["lang"], "ru");
  EXPECT_EQ(t["country_lang"], "DE");
  EXPECT_EQ(t.lang(), "ru");
  EXPECT_EQ(t.countryLang(), "DE");
}

TEST(TranslationBuild, CountryIsThePlatformsCodeOrUnknown) {
  struct Case {
    std::optional<std::string> platform;
    std::string_view expected;
  };
  const Case cases[] = {
      {"BR", "BR"},
      {"us", "us"},  // passed on as the platform gives it
      {std::nullopt, "Unknown"},
      {"", "Unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platform.value_or("<none>"));
    // The temporary table lives to the end of the full expression, so the reference from
    // countryLang() is still valid while it is compared.
    EXPECT_EQ(Translation::build("en", c.platform, kFixture).countryLang(), c.expected);
  }
}

}  // namespace
}  // namespace plenwick
