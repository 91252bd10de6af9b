// The main menu as a player meets it: the back key, the statistics panel, the language check.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "tests/menu_fixture.h"
#include "tests/saved_table.h"

namespace plenwick::scenario {
namespace {

// Plays the main menu through the headless app and checks it through the session's dump and the
// settings left in the documents folder. Where a test needs stored values, it writes them before
// `open()`, since the running app holds the stores. From there it goes by press, wait and dump, so
// the waits in milliseconds decide which moment a check sees. The parameterised suites join
// `MenuScreen` with a case table, and each case gets a new fixture with its own folder. Tests that
// loop over cases in one body call `freshRun()` first, which ends the previous app and starts an
// empty folder.
struct BackKeyCase {
  const char* name;
  const char* opens;  // the bottom-row button pressed first, "" for the bare menu
  int stateBefore;
  bool quits;
};

// GoogleTest prints a failing case's parameter through this operator; without it the struct would
// come out as raw bytes. It has to stay in the struct's own namespace to be found.
std::ostream& operator<<(std::ostream& os, const BackKeyCase& c) { return os << c.name; }

class MenuBackKey : public MenuScreen, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(MenuBackKey, QuitsFromTheBareMenuAndOtherwiseOnlyClosesThePanel) {
  const BackKeyCase& c = GetParam();
  open();
  // The first character decides whether a button is pressed, so `opens` must point to a string and
  // never be null.
  if (*c.opens) press(c.opens, 800);  // "info" opens its panel 100 ms after the press, then fades in
  // An assertion, because from the wrong starting state (1 for the bare menu, 2 with a panel open)
  // the back key would be testing another case.
  ASSERT_EQ(session->dump()["cur_app_state"], c.stateBefore);

  session->send("key back");
  // The two waits straddle the 500 ms delay: the first check comes 450 ms after the key, the
  // second at 550 ms. Lengthening the first by 50 ms or more would let the app quit before
  // `dump()` is answered.
  session->wait(450);
  auto soon = session->dump();
  EXPECT_FALSE(soon["menu"]["quitRequested"].get<bool>()) << "the app waits 500 ms before it quits";
  EXPECT_EQ(soon["scene"], "menu");
  session->wait(100);
  if (c.quits) {
    // `false` means the session sends no quit of its own, so a clean exit status can only come
    // from the back key. The test returns here because there is no app left to dump.
    const int status = session->finish(false);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the app has quit";
    return;
  }
  auto later = session->dump();
  EXPECT_FALSE(later["menu"]["quitRequested"].get<bool>());
  EXPECT_EQ(later["scene"], "menu");
  EXPECT_EQ(later["cur_app_state"], 1);
  EXPECT_TRUE(later["menu"]["panel"].is_null());
}

// The generator's text becomes the end of the test's name, so each `name` must be unique in its
// table and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(States, MenuBackKey,
                         ::testing::Values(BackKeyCase{"BareMenu", "", 1, true},
                                           BackKeyCase{"StatisticsPanel", "stat", 2, false},
                                           BackKeyCase{"AboutPanel", "info", 2, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct StatsCase {
  const char* name;
  std::int64_t deals, games, wins;
  // The expected share: wins * 100 / games rounded up, and 0 when no game was played.
  std::int64_t percent;
};

std::ostream& operator<<(std::ostream& os, const StatsCase& c) { return os << c.name; }

class MenuStatistics : public MenuScreen, public ::testing::WithParamInterface<StatsCase> {};

TEST_P(MenuStatistics, ThePanelShowsTheCountsAndTheShareOfWinsRoundedUp) {
  const StatsCase& c = GetParam();
  settings({{"deals", c.deals}, {"games", c.games}, {"wins", c.wins}});
  open();
  press("stat");
  auto panel = menu()["panel"];
  ASSERT_EQ(panel["kind"], "statistics");
  EXPECT_EQ(panel["values"]["deals"], c.deals);
  EXPECT_EQ(panel["values"]["games"], c.games);
  EXPECT_EQ(panel["values"]["wins"], c.wins);
  EXPECT_EQ(panel["values"]["percent"], c.percent);
  EXPECT_EQ(session->dump()["cur_app_state"], 2);
}

// 3 of 7 is 42.86 and shows 43; measured against the 9 deals it would show 34, so this case also
// pins the divisor. 1 of 3 is 33.3 and shows 34, where rounding to the nearest would give 33.
INSTANTIATE_TEST_SUITE_P(Figures, MenuStatistics,
                         ::testing::Values(StatsCase{"NoGames", 0, 0, 0, 0}, StatsCase{"ThreeWinsInSeven", 9, 7, 3, 43},
                                           StatsCase{"OneInThreeRoundsUp", 3, 3, 1, 34},
                                           StatsCase{"EveryGameWon", 4, 4, 4, 100}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(MenuScreen, ResetClearsTheCountsAndTheSavedGameButKeepsTheStreak) {
  SavedTable t;
  t.stack[0] = {"312"};
  // Each value starts away from zero, so a zero read later proves that the reset wrote it, and the
  // streak's 2 proves that it was left alone.
  settings({{"deals", std::int64_t{9}}, {"games", std::int64_t{7}}, {"wins", std::int64_t{3}},
            {"vegas_score", std::int64_t{52}}, {"wins_in_row", std::int64_t{2}}, {"lastGame", t.record()}});
  open();
  press("stat");
  press("reset", 800);
  auto panel = menu()["panel"];
  ASSERT_EQ(panel["kind"], "statistics");
  // Compares the whole object, so an added or missing figure fails as well as a wrong one.
  EXPECT_EQ(panel["values"], (nlohmann::json{{"deals", 0}, {"games", 0}, {"wins", 0}, {"percent", 0}}));
  // Read from the documents folder while the app still runs: the reset must have been stored
  // within the 800 ms wait, not just shown on the panel.
  for (const char* key : {"deals", "games", "wins", "vegas_score"}) EXPECT_EQ(asInt(stored(key)), 0) << key;
  EXPECT_EQ(asText(stored("lastGame")), "");
  EXPECT_EQ(asInt(stored("wins_in_row")), 2);

  press("close", 900);  // the feedback, then the panel fades out over 500 ms
  EXPECT_TRUE(menu()["panel"].is_null());
  EXPECT_EQ(session->dump()["cur_app_state"], 1);
  press("start_game", 3000);
  auto game = session->dump();
  ASSERT_EQ(game["scene"], "game");
  // With the saved game gone, the start button has to deal afresh, and that deal is counted from
  // the cleared 0 up to 1.
  EXPECT_EQ(game["table"]["resumed"], false);
  EXPECT_EQ(asInt(stored("deals")), 1);
}

struct LanguageCase {
  const char* lang;
  const char* choice;         // its row on the settings screen's language page
  const char* startLabel;     // the start button's text in that language
  const char* textLanguage;   // the text engine's CJK choice
};

std::ostream& operator<<(std::ostream& os, const LanguageCase& c) { return os << c.lang; }

class MenuLanguage : public MenuScreen, public ::testing::WithParamInterface<LanguageCase> {
 protected:
  // Taps the settings screen's row keyed or titled `name` on the page it shows (unscrolled).
  void tapSettingsRow(const std::string& name) {
    const nlohmann::json rows = session->dump()["settings"]["rows"];
    // `value()` lets a row without a key still be matched by its title. The first match in the
    // dump's order is tapped.
    for (const auto& r : rows)
      if (r.value("key", "") == name || r["title"] == name) {
        session->send("tap " + std::to_string(r["x"].get<double>()) + " " + std::to_string(r["y"].get<double>()));
        return;
      }
    throw std::runtime_error("no settings row " + name);
  }
};

// The language is chosen on the settings screen, as a player does (the running game holds the
// stores, so a test cannot write them meanwhile); the menu's check rebuilds it, which takes the
// settings screen down.
TEST_P(MenuLanguage, AChangedLanguageRelabelsTheMenuWithinTwoSeconds) {
  const LanguageCase& c = GetParam();
  // Starting from stored English makes each case a real change and gives the first label a known
  // text.
  settings({{"lang", std::string("en")}});
  open();
  ASSERT_EQ(labelOf("start_game"), "PLAY");
  press("settings", 900);
  tapSettingsRow("lang");
  session->wait(600);
  tapSettingsRow(c.choice);
  // This wait is the limit in the test's name: by its end the menu must have noticed the new
  // language, rebuilt itself and taken the settings screen down.
  session->wait(2000);
  auto m = menu();
  EXPECT_EQ(m["lang"], c.lang);
  EXPECT_EQ(m["textLanguage"], c.textLanguage);
  EXPECT_FALSE(m["settingsOpen"].get<bool>());
  EXPECT_EQ(session->dump()["cur_app_state"], 1);
  EXPECT_EQ(labelOf("start_game"), c.startLabel);
  EXPECT_EQ(session->dump()["globals"]["lang"], c.lang);
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuLanguage,
                         ::testing::Values(LanguageCase{"ru", "Русский", "ИГРАТЬ", "ru"},
                                           LanguageCase{"ja", "日本語", "プレイ", "ja"},
                                           LanguageCase{"zh", "中文", "开始游戏", "zh"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.lang); });

TEST_F(MenuScreen, TheMakersPagesOpenInTheBrowserAfterTheirPress) {
  open();
  for (const char* name : {"tw", "fb", "vk"}) press(name, 400);
  session->wait(300);  // the last page opens 300 ms after its press completes
  auto urls = session->dump()["openedURLs"];
  // The count is asserted before the entries are indexed. The pages are expected in the order of
  // the presses, and only a part of each address is compared.
  ASSERT_EQ(urls.size(), 3u);
  EXPECT_NE(urls[0].get<std::string>().find("twitter"), std::string::npos);
  EXPECT_NE(urls[1].get<std::string>().find("facebook"), std::string::npos);
  EXPECT_NE(urls[2].get<std::string>().find("vk"), std::string::npos);
}

TEST_F(MenuScreen, TurningTheDeviceRebuildsTheMenuAndClosesThePanel) {
  open();
  press("stat");
  // Swapping 768x1024 for 1024x768 turns portrait into landscape. The open panel had put the state
  // at 2, so the 1 below shows that the rebuild also reset the state and did not just drop the
  // panel.
  session->send("resize 1024 768");
  session->wait(100);
  auto m = menu();
  EXPECT_TRUE(m["landscape"].get<bool>());
  EXPECT_TRUE(m["panel"].is_null());
  EXPECT_EQ(session->dump()["cur_app_state"], 1);
}

}  // namespace
}  // namespace plenwick::scenario

namespace plenwick::scenario {
namespace {

struct NotificationsCase {
  const char* name;
  const char* platform;
  std::int64_t games;
  bool shown;
};

std::ostream& operator<<(std::ostream& os, const NotificationsCase& c) { return os << c.name; }

class MenuNotifications : public MenuScreen, public ::testing::WithParamInterface<NotificationsCase> {};

TEST_P(MenuNotifications, TheWindowAsksOnIosOnceAGameWasPlayed) {
  const NotificationsCase& c = GetParam();
  settings({{"games", c.games}});
  open({"--size", "768x1024", "--platform", c.platform});
  EXPECT_EQ(findNamed(session->dump()["tree"], "notifications window") != nullptr, c.shown);
}

// Against the first case, the second changes only the game count and the third has the games but
// another platform, so each condition is seen to block the window by itself.
INSTANTIATE_TEST_SUITE_P(Cases, MenuNotifications,
                         ::testing::Values(NotificationsCase{"IosAfterAGame", "ios", 1, true},
                                           NotificationsCase{"IosBeforeAnyGame", "ios", 0, false},
                                           NotificationsCase{"AndroidAfterAGame", "android", 3, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Two main buttons tapped before the first one's feedback has ended: only the first acts.
TEST_F(MenuScreen, OneMenuActionAtATime) {
  struct Case {
    const char* first;
    const char* second;
    double gapMs;
    const char* scene;  // where the player ends up
    bool settingsOpen;
  } cases[] = {{"start_game", "collection_caps", 100, "game", false},
               {"start_game", "collection_caps", 250, "game", false},
               {"collection_caps", "start_game", 150, "collections", false},
               {"collection_caps", "settings", 50, "collections", false},
               {"settings", "start_game", 200, "menu", true},
               {"stat", "collection_caps", 100, "menu", false}};
  for (const Case& c : cases) {
    const std::string name = std::string(c.first) + " then " + c.second + " after " + std::to_string(c.gapMs) + " ms";
    freshRun();
    open();
    // Tapped directly, since `press()` would wait 400 ms and so outlast the longest gap here, 250
    // ms. The second tap looks its button up in a new dump and throws if the menu no longer lists
    // it.
    tapMenuButton(*session, c.first);
    session->wait(c.gapMs);
    tapMenuButton(*session, c.second);
    session->wait(1500);
    const nlohmann::json d = session->dump();
    EXPECT_EQ(d["scene"], c.scene) << name;
    // `d` is const, and `[]` on a const object must not be given a missing key, so `contains` has
    // to come first. An absent entry and a null one both count as closed.
    EXPECT_EQ(d.contains("settings") && !d["settings"].is_null(), c.settingsOpen) << name;
    // the game screen was never built behind the collection
    if (std::string(c.scene) != "game") {
      // A new game raises the count from 0 to 1, so a start that slipped through shows here even
      // if another scene ended up on top.
      EXPECT_EQ(stored("deals"), SettingValue(std::int64_t{0})) << name;
    }
  }
}

// In every language the statistics columns' headings read at one size, stand apart and stay
// inside the window (the Korean headings and Portuguese "PROMOÇÕES" are long).
TEST_F(MenuScreen, TheStatisticsHeadingsShareOneSizeAndKeepApartInEveryLanguage) {
  for (const char* lang : {"en", "ru", "ja", "ko", "zh", "pt"}) {
    freshRun();
    settings({{"lang", std::string(lang)}});
    open();
    press("stat", 800);
    const nlohmann::json panel = menu()["panel"];
    ASSERT_EQ(panel["kind"], "statistics") << lang;
    const nlohmann::json& h = panel["headings"];
    ASSERT_EQ(h.size(), 4u) << lang;
    const auto& window = panel["window"];
    // In `bounds` and `window`, entry 0 is the left edge and entry 2 the right. Scales are
    // compared with the first heading's, and 0.75 is the floor, so a long heading cannot pass by
    // shrinking the whole row further.
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(h[i]["scale"].get<double>(), h[0]["scale"].get<double>(), 1e-9) << lang << ": " << h[i]["text"];
      EXPECT_GE(h[i]["scale"].get<double>(), 0.75) << lang << ": " << h[i]["text"];
      EXPECT_GE(h[i]["bounds"][0].get<double>(), window[0].get<double>()) << lang << ": " << h[i]["text"];
      EXPECT_LE(h[i]["bounds"][2].get<double>(), window[2].get<double>()) << lang << ": " << h[i]["text"];
      if (i > 0) {
        // Measures from the previous heading's right edge, so the headings must be listed from
        // left to right. One ending at 200 needs the next to start at 212 or later; an overlap
        // gives a negative gap and fails too.
        EXPECT_GE(h[i]["bounds"][0].get<double>() - h[i - 1]["bounds"][2].get<double>(), 12)
            << lang << ": " << h[i - 1]["text"] << " and " << h[i]["text"];
      }
    }
  }
}

}  // namespace
}  // namespace plenwick::scenario
