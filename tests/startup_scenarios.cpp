/*
 * Runs the built game from a chosen documents folder and a fixed clock, then checks which screen
 * it reaches and what it leaves in the settings. A scenario may seed the folder through store(),
 * passes a script of waits and JSON dumps to GameRun, and afterwards reads the dumps and, through
 * stored(), the saved values. Seeding has to come before the run, and reading after it. The last
 * test covers the command line's exit statuses instead.
 */
#include <gtest/gtest.h>

#include "storage/settings_store.h"
#include "tests/scenario_support.h"

namespace plenwick::scenario {
namespace {

// Midday leaves room on both sides: an hour or a minute earlier is still the same UTC date, while
// 86400 seconds earlier is the day before.
constexpr long long kNoon = 1766491200;  // 2025-12-23 12:00 UTC

// A record of 52 cards: four in each of the first four columns' worth, spread over eight columns.
std::string validRecord() {
  // Card i goes to column i % 8, so columns 0 to 3 get seven cards and 4 to 7 get six. Only i >=
  // 44 is "opened", the last card of each column: column 0 ends with 41 closed and 49 opened.
  nlohmann::json stack = nlohmann::json::array(), stash = nlohmann::json::array();
  for (int c = 0; c < 8; ++c) {
    nlohmann::json col = nlohmann::json::array();
    for (int i = 0; i < 52; ++i)
      if (i % 8 == c) col.push_back({i + 1, i + 8 >= 52 ? "opened" : "closed"});
    stack.push_back(col);
    stash.push_back(nlohmann::json::array());
  }
  return nlohmann::json{{"stack", stack}, {"stash", stash}, {"deck", nlohmann::json::array()},
                        {"deckout", nlohmann::json::array()}, {"time", 42}, {"score", 0}}
      .dump();
}

// The store object lives only for this call, so the test holds none of its own while the game
// runs.
void store(const fs::path& docs, SettingName key, const SettingValue& value) {
  SettingsStore settings(docs, "English");
  settings.set(key, value);
}

SettingValue stored(const fs::path& docs, SettingName key) {
  SettingsStore settings(docs, "English");
  return settings.get(key);
}

// EXPECT_NE rather than ASSERT_NE, since a fatal assertion cannot be used in a function that
// returns a value. The -1 lies outside the alpha range, so the caller's comparison fails too.
double alphaOf(const nlohmann::json& dump, std::size_t introChild) {
  const auto* intro = findNamed(dump["tree"], "intro");
  EXPECT_NE(intro, nullptr);
  return intro ? (*intro)["children"][introChild]["alpha"].get<double>() : -1;
}

TEST(Startup, FirstStartPlaysTheIntroThenOpensTheMenu) {
  GameRun game;
  // The waits add up to dumps at 400, 1100, 3600, 5100, 6683 and 6700 ms; changing one shifts
  // every later dump.
  ASSERT_EQ(game.run({"wait 400", game.dumpTo("before.json"), "wait 700", game.dumpTo("cover-half.json"),
                      "wait 2500", game.dumpTo("backdrop-half.json"), "wait 1500", game.dumpTo("cover-back.json"),
                      "wait 1583", game.dumpTo("last-frame.json"), "wait 17", game.dumpTo("menu.json")},
                     "--ui-language English --now " + std::to_string(kNoon)),
            0)
      << game.read("err.txt");
  // the intro starts 500 ms after start-up: nothing of it before
  EXPECT_EQ(findNamed(game.json("before.json")["tree"], "intro")->at("children").size(), 0u);
  // children: backdrop, logo, cover
  auto half = game.json("cover-half.json");  // 1100 ms: the cover half way out, the backdrop a tenth in
  EXPECT_NEAR(alphaOf(half, 2), 0.5, 0.01);
  // The backdrop fades in over 6200 ms counted from the intro's start at 500 ms: at 1100 ms that
  // is 600 / 6200, about 0.097, and at 3600 ms 3100 / 6200 = 0.5.
  EXPECT_NEAR(alphaOf(half, 0), 600.0 / 6200, 0.01);
  EXPECT_NEAR(alphaOf(game.json("backdrop-half.json"), 0), 0.5, 0.01);   // 3600 ms
  EXPECT_NEAR(alphaOf(game.json("backdrop-half.json"), 2), 0.0, 1e-9);
  EXPECT_NEAR(alphaOf(game.json("cover-back.json"), 2), 0.5, 0.01);     // 5100 ms: coming back
  // One 17 ms step before the intro's end at 500 + 6200 = 6700 ms no scene is set yet.
  EXPECT_EQ(game.json("last-frame.json")["scene"], "");                  // 6683 ms
  auto menu = game.json("menu.json");                                    // 6700 ms
  EXPECT_EQ(menu["scene"], "menu");
  EXPECT_EQ(menu["currentScene"], "menu");
  EXPECT_EQ(menu["cur_app_state"], 1);
  // The menu's root is still fully transparent in the frame where the menu becomes the scene.
  EXPECT_DOUBLE_EQ(findNamed(menu["tree"], "root")->at("alpha").get<double>(), 0);

  fs::path docs = game.documents();
  EXPECT_EQ(stored(docs, "last_logo"), SettingValue(std::int64_t{kNoon}));
  EXPECT_EQ(stored(docs, "sound"), SettingValue(std::int64_t{1}));
  EXPECT_EQ(stored(docs, "lang"), SettingValue(std::string("en")));
  EXPECT_EQ(stored(docs, "decktype"), SettingValue(std::int64_t{3}));
  EXPECT_EQ(stored(docs, "back"), SettingValue(std::int64_t{13}));
  EXPECT_TRUE(fs::exists(docs / "data.db"));
}

TEST(Startup, TheLogoSitsRightOfAndAboveTheCentreInBothOrientations) {
  // w and h are in layout units, not pixels: 1920x1080 is scaled by 768 / 1080, giving 1365.333 x
  // 768.
  for (auto [size, w, h] : {std::tuple{"768x1024", 768.0, 1024.0}, std::tuple{"1920x1080", 1365.333, 768.0}}) {
    GameRun game;
    ASSERT_EQ(game.run({"wait 2000", game.dumpTo("intro.json"), "screenshot " + game.file("intro.png").string()},
                       std::string("--size ") + size),
              0)
        << game.read("err.txt");
    auto dump = game.json("intro.json");
    const auto* intro = findNamed(dump["tree"], "intro");
    ASSERT_NE(intro, nullptr);
    auto b = (*intro)["children"][1]["bounds"];
    // Bounds are left, top, right, bottom with y growing downwards, so "above" is the minus 40.
    // For 768x1024 the expected centre is (399, 472).
    EXPECT_NEAR((b[0].get<double>() + b[2].get<double>()) / 2, w / 2 + 15, 0.01) << size;
    EXPECT_NEAR((b[1].get<double>() + b[3].get<double>()) / 2, h / 2 - 40, 0.01) << size;
    EXPECT_NEAR(b[2].get<double>() - b[0].get<double>(), 640, 0.01);
    EXPECT_TRUE(fs::exists(game.file("intro.png")));
  }
}

TEST(Startup, AValidSavedGameWithTheIntroShownTodayResumesAtOnce) {
  GameRun game;
  store(game.documents(), "lastGame", validRecord());
  store(game.documents(), "last_logo", std::int64_t{kNoon - 3600});
  ASSERT_EQ(game.run({"wait 17", game.dumpTo("start.json"), "wait 2000", game.dumpTo("later.json")},
                     "--now " + std::to_string(kNoon)),
            0)
      << game.read("err.txt");
  EXPECT_EQ(game.json("start.json")["scene"], "game");
  // By 2017 ms an intro would have had its children for about a second and a half, so an empty
  // node shows it was skipped, not merely pending.
  EXPECT_EQ(findNamed(game.json("later.json")["tree"], "intro")->at("children").size(), 0u);
  // Resuming without the intro must leave the stored time as it was.
  EXPECT_EQ(stored(game.documents(), "last_logo"), SettingValue(std::int64_t{kNoon - 3600}));
}

TEST(Startup, TheIntroPlaysWhenTheSavedGameIsInvalidOrTheIntroWasShownYesterday) {
  struct Case {
    std::string name, record;
    long long lastLogo;
    // Whether lastGame survives the run; a rejected record is replaced by the integer 0.
    bool recordKept;
  } cases[] = {
      {"yesterday", validRecord(), kNoon - 86400, true},
      {"51 cards", [] {
         // Dropping one card leaves well-formed JSON with 51 cards, so only the card count can
         // reject it. The last_logo of a minute ago, as in the other invalid cases, leaves the
         // record as the sole reason for the intro.
         auto j = nlohmann::json::parse(validRecord());
         j["stack"][0].erase(0);
         return j.dump();
       }(), kNoon - 60, false},
      {"not JSON", "{\"stack\": [", kNoon - 60, false},
      {"no deckout", [] {
         auto j = nlohmann::json::parse(validRecord());
         j.erase("deckout");
         return j.dump();
       }(), kNoon - 60, false},
  };
  for (const auto& c : cases) {
    GameRun game;
    store(game.documents(), "lastGame", c.record);
    store(game.documents(), "last_logo", std::int64_t{c.lastLogo});
    ASSERT_EQ(game.run({"wait 1000", game.dumpTo("intro.json"), "wait 6000", game.dumpTo("menu.json")},
                       "--now " + std::to_string(kNoon)),
              0)
        << c.name << ": " << game.read("err.txt");
    EXPECT_EQ(findNamed(game.json("intro.json")["tree"], "intro")->at("children").size(), 3u) << c.name;
    // The dump is at 7000 ms, after the intro's end; even the valid record of "yesterday" leads to
    // the menu, not straight into the game.
    EXPECT_EQ(game.json("menu.json")["scene"], "menu") << c.name;
    EXPECT_EQ(stored(game.documents(), "last_logo"), SettingValue(std::int64_t{kNoon})) << c.name;
    EXPECT_EQ(stored(game.documents(), "lastGame"),
              c.recordKept ? SettingValue(c.record) : SettingValue(std::int64_t{0}))
        << c.name;
  }
}

TEST(Binary, OptionsAndScriptErrorsGiveClearExitStatuses) {
  GameRun game;
  EXPECT_EQ(std::system((std::string(PLENWICK_BINARY) + " --version > /dev/null").c_str()), 0);
  int rc = std::system((std::string(PLENWICK_BINARY) + " --bogus 2> " + game.file("bogus.txt").string()).c_str());
  // std::system returns a wait status, so a non-zero exit code has to be unpacked first.
  EXPECT_EQ(WEXITSTATUS(rc), 2);
  EXPECT_NE(game.read("bogus.txt").find("--bogus"), std::string::npos);
  // The unknown command is the second entry, and script lines are counted from 1.
  EXPECT_EQ(game.run({"wait 10", "jump", "wait 10"}), 1);
  EXPECT_NE(game.read("err.txt").find("script line 2"), std::string::npos);
}

}  // namespace
}  // namespace plenwick::scenario
