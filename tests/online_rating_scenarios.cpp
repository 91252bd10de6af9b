// The rating prompt against a real plenwick-service: when it is asked, what its answers open,
// its languages, and a service that does not answer its probe.
#include <gtest/gtest.h>

#include "tests/online_extras_fixture.h"

namespace plenwick::scenario {
namespace {

// The scenarios seed the settings `games` and `rated`, start the game to its menu and look at
// whether the rating window opened. Where the window is answered, the game is then finished and
// `rated` is read from the install's database, since that stored value decides whether a later
// start asks again. The links an answer opens are taken from the game's own record of them. Cases
// that need the prompt to open use a fresh install, because one answer silences it.
const std::map<std::string, SettingValue> kSixGames = {{"games", std::int64_t{6}}, {"rated", std::int64_t{0}}};

TEST(RatingPrompt, AskedAtSixGamesNotFiveAndClosingItIsAnAnswer) {
  ServiceProcess service;
  {
    Install five;
    auto game = startToMenu(five, service.mainUrl(), {{"games", std::int64_t{5}}, {"rated", std::int64_t{0}}});
    EXPECT_FALSE(onlineWindow(*game, "rate")["open"].get<bool>());
    // The count tells a window that did not open from one that opened and was closed again.
    EXPECT_EQ(onlineWindow(*game, "rate")["windowsShown"], 0);
  }
  Install install;
  auto game = startToMenu(install, service.mainUrl(), kSixGames);
  ASSERT_TRUE(onlineWindow(*game, "rate")["open"].get<bool>());
  // `cur_app_state` is 2 while the prompt is up and goes back to 1 when it closes.
  EXPECT_EQ(game->dump()["globals"]["cur_app_state"], 2);
  tapTarget(*game, "rate", "close");
  EXPECT_FALSE(onlineWindow(*game, "rate")["open"].get<bool>());
  EXPECT_EQ(game->dump()["globals"]["cur_app_state"], 1);
  EXPECT_TRUE(game->dump()["openedURLs"].empty()) << "closing opens nothing";
  game->finish();
  EXPECT_EQ(storedSetting(install.documents(), "rated"), SettingValue{std::int64_t{1}});

  // a player who dismissed it is not asked again
  game = startToMenu(install, service.mainUrl());
  EXPECT_EQ(onlineWindow(*game, "rate")["windowsShown"], 0);
}

TEST(RatingPrompt, GoodAnswersOpenTheStoreAndTheBadOneTheSupportPage) {
  ServiceProcess service;
  // `opened` is only the beginning of the link, as the rest varies with the app and the device.
  // The last case needs the service's address, so the service has to be started before the table
  // is built.
  struct Case {
    std::string answer, platform, opened;
  } cases[] = {
      {"rate_good", "ios", "itms-apps://itunes.apple.com/app/id"},
      {"rate_normal", "android", "market://details?id="},
      {"rate_good", "linux", "https://"},  // no store of this app on the desktop: the maker's site
      {"rate_bad", "linux", service.mainUrl() + "/support/index.php?lang=en&game=zarnith&device_id="},
  };
  for (const auto& c : cases) {
    Install install;
    auto game = startToMenu(install, service.mainUrl(), kSixGames, {"--platform", c.platform});
    ASSERT_TRUE(onlineWindow(*game, "rate")["open"].get<bool>()) << c.platform;
    tapTarget(*game, "rate", c.answer);
    const nlohmann::json urls = game->dump()["openedURLs"];
    // Exactly one link must have been opened; the ASSERT also guards the indexing below.
    ASSERT_EQ(urls.size(), 1u) << c.answer << " on " << c.platform;
    const std::string url = urls[0];
    EXPECT_EQ(url.rfind(c.opened, 0), 0u) << url;
    EXPECT_FALSE(onlineWindow(*game, "rate")["open"].get<bool>());
    if (c.answer == "rate_bad") {
      // The page is fetched from the running service, so this checks that the link the game built
      // is one the service answers.
      EXPECT_NE(fetchPage(url).find("href=\"closewindow\""), std::string::npos) << "the support page closes itself";
    }
    game->finish();
    EXPECT_EQ(storedSetting(install.documents(), "rated"), SettingValue{std::int64_t{1}}) << c.answer;
  }
}

TEST(RatingPrompt, RussianForAUkrainianInterfaceEnglishForAGermanOne) {
  ServiceProcess service;
  // `ui` may be a locale code or the language's own name, and both forms of Ukrainian must lead to
  // Russian. `bad` is a text that must be on screen, which shows that the texts follow `lang`.
  struct Case {
    std::string ui, lang, bad;
  } cases[] = {{"uk_UA", "ru", "ПЛОХО"}, {"Українська", "ru", "ПЛОХО"}, {"Deutsch", "en", "BAD"}};
  for (const auto& c : cases) {
    Install install;
    auto game = startToMenu(install, service.mainUrl(), kSixGames, {"--ui-language", c.ui});
    ASSERT_TRUE(onlineWindow(*game, "rate")["open"].get<bool>()) << c.ui;
    EXPECT_EQ(onlineWindow(*game, "rate")["lang"], c.lang) << c.ui;
    EXPECT_TRUE(showsText(*game, c.bad)) << c.ui;
  }
}

TEST(RatingPrompt, NoAnswerToTheProbeShowsNothingAndKeepsAsking) {
  Install install;
  auto game = startToMenu(install, deadServiceUrl(), kSixGames);
  // Six games and `rated` 0 would open the prompt if the service answered, so the silence here
  // comes from the dead service alone.
  EXPECT_EQ(onlineWindow(*game, "rate")["windowsShown"], 0);
  EXPECT_EQ(game->dump()["globals"]["cur_app_state"], 1);
  game->finish();
  // Storing 1 here would count as an answer and silence a prompt the player has not seen.
  EXPECT_EQ(storedSetting(install.documents(), "rated"), SettingValue{std::int64_t{0}});
}

}  // namespace
}  // namespace plenwick::scenario
