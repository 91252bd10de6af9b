/*
 * Checks which language Localisation builds its table for, what it falls back to and what survives
 * a rebuild. Most tests pass a small three-language table in place of the app's texts, so the
 * expected strings stay independent of the translators' work.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "l10n/localisation.h"

namespace plenwick {
namespace {

class FakeSettings : public SettingsPort {
 public:
  // A key that was never set reads as the integer 0, which the test without a stored language
  // relies on.
  SettingValue get(SettingName key) override {
    auto it = values.find(key.text());
    return it == values.end() ? SettingValue(std::int64_t{0}) : it->second;
  }
  void set(SettingName key, const SettingValue& value) override { values[std::string(key.text())] = value; }
  std::map<std::string, SettingValue, std::less<>> values;
};

// "only_ru" has Russian and English but no Korean.
constexpr SourceText kEn[] = {{"close", "Close"}, {"only_ru", "English text"}};
constexpr SourceText kRu[] = {{"close", "Закрыть"}, {"only_ru", "Русский текст"}};
constexpr SourceText kKo[] = {{"close", "닫기"}};
// Localisation keeps only a span over this table, so the arrays must outlive every module built on
// them; at namespace scope they do.
constexpr LanguageTexts kFixture[] = {{"en", kEn}, {"ru", kRu}, {"ko", kKo}};

TEST(Localisation, InitWithoutLanguageUsesTheLanguageStoredWhenTheModuleWasMade) {
  FakeSettings settings;
  settings.set("lang", std::string("ru"));
  Localisation module(settings, "RU", kFixture);
  settings.set("lang", std::string("ko"));  // a later change is not read by init()

  const Translation& t = module.init();
  EXPECT_EQ(t.lang(), "ru");
  EXPECT_EQ(t["close"], "Закрыть");
}

// "only_ru" is missing from the Korean list, so after the rebuild it can show either leftover
// Russian or the English fallback, and the test tells the two apart.
TEST(Localisation, RebuildForAnotherLanguageFallsBackToEnglishNotThePreviousLanguage) {
  FakeSettings settings;
  settings.set("lang", std::string("ru"));
  Localisation module(settings, "RU", kFixture);
  const Translation& table = module.init();
  ASSERT_EQ(table["only_ru"], "Русский текст");

  module.init("ko");
  // The reference taken at the first build follows the rebuild.
  EXPECT_EQ(table.lang(), "ko");
  EXPECT_EQ(table["close"], "닫기");
  EXPECT_EQ(table["only_ru"], "English text");
  // The same address proves that the rebuild refilled the table instead of replacing it.
  EXPECT_EQ(&table, &module.translation());
}

TEST(Localisation, CountryIsReadOnceAndKeptAcrossBuilds) {
  FakeSettings settings;
  settings.set("lang", std::string("en"));
  Localisation withCountry(settings, "JP", kFixture);
  EXPECT_EQ(withCountry.init().countryLang(), "JP");
  // Building for Russian leaves the country at "JP": it comes from the constructor, not from the
  // language.
  EXPECT_EQ(withCountry.init("ru").countryLang(), "JP");

  Localisation withoutCountry(settings, std::nullopt, kFixture);
  // Without a platform country the table reports the word "Unknown".
  EXPECT_EQ(withoutCountry.init("ko").countryLang(), "Unknown");
}

TEST(Localisation, NoStoredLanguageGivesTheEnglishTexts) {
  FakeSettings settings;  // "lang" reads the integer 0
  Localisation module(settings, "US", kFixture);
  const Translation& t = module.init();
  EXPECT_EQ(t.lang(), "");
  EXPECT_EQ(t["close"], "Close");
}

TEST(Localisation, BuildsTheAppsOwnTextsByDefault) {
  FakeSettings settings;
  settings.set("lang", std::string("pt"));
  // With the third argument left out the module uses appTexts(), so the Portuguese heading
  // expected below comes from the real list.
  Localisation module(settings, "BR");
  EXPECT_EQ(module.init()["victory_caps"], "VITÓRIA!");
}

}  // namespace
}  // namespace plenwick
