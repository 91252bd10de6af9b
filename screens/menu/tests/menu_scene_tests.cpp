// The menu scene over a real runtime with fake services, where the settings screen is a fake
// behind its port: what the back key and a language change do to an open settings screen.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "screens/game/tests/app_fixture.h"
#include "screens/menu/menu_layout.h"
#include "screens/menu/menu_scene.h"
#include "screens/menu/panels.h"
#include "storage/settings_store.h"

namespace plenwick {
namespace {

// Records what the menu asks of the settings screen.
struct FakeSettingsScreen : SettingsScreenPort {
  std::vector<std::string>* calls;
  bool shown = false;
  explicit FakeSettingsScreen(std::vector<std::string>* c) : calls(c) {}
  void show(eng::Group&, const std::string& font) override {
    calls->push_back("show " + font);
    shown = true;
  }
  void remove() override {
    calls->push_back("remove");
    shown = false;
  }
  void back() override { calls->push_back("back"); }
  bool open() const override { return shown; }
};

struct MenuSceneTest : ::testing::Test {
  testing::AppFixture f{"menu-scene"};
  std::vector<std::string> calls;

  void SetUp() override {
      MenuOptions options;
    options.settingsScreen = [this] { return std::make_unique<FakeSettingsScreen>(&calls); };
    f.engine.rt.scenes().registerScene("menu", [this, options] { return makeMenuScene(f.app, options); });
    f.engine.rt.scenes().gotoScene("menu");
    f.engine.run(600);  // the back key is attached 500 ms after the build
  }
  // Presses the settings button: its action runs when the press feedback completes.
  void openSettings() {
    const MenuPlacement p = placeMenu({f.app.screen.W, f.app.screen.H});
    f.engine.rt.touch(eng::Phase::Began, p.buttons[2].x, p.buttons[2].y);
    f.engine.rt.touch(eng::Phase::Ended, p.buttons[2].x, p.buttons[2].y);
    f.engine.run(400);
  }
};

TEST_F(MenuSceneTest, TheBackKeyHandsStatesThreeAndFourToTheSettingsScreen) {
  openSettings();
  ASSERT_EQ(calls, (std::vector<std::string>{"show PTSans"}));
  for (AppState state : {AppState::SettingsChoices, AppState::SettingsList}) {
    f.app.cur_app_state = state;  // as the settings screen sets it
    f.engine.rt.key("back");
    f.engine.run(100);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"show PTSans", "back", "back"}));
  EXPECT_FALSE(f.engine.rt.quitRequested());
}

TEST_F(MenuSceneTest, ALanguageChangeRemovesAnOpenSettingsScreen) {
  openSettings();
  f.app.cur_app_state = AppState::SettingsList;
  f.app.settingsModule->set("lang", std::string("ko"));
  f.engine.run(2000);
  EXPECT_EQ(calls, (std::vector<std::string>{"show PTSans", "remove"}));
  EXPECT_EQ(f.app.cur_app_state, AppState::Menu);
  EXPECT_EQ(f.app.translation->lang(), "ko");
}

TEST(MenuStats, TheShareOfWinsIsRoundedUpAndZeroWithoutGames) {
  struct Case {
    std::int64_t games, wins, percent;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{7, 3, 43}, Case{3, 1, 34}, Case{200, 199, 100}, Case{3, 3, 100}}) {
    testing::AppFixture f{"menu-stats"};
    f.app.settingsModule->set("games", c.games);
    f.app.settingsModule->set("wins", c.wins);
    EXPECT_EQ(readStats(*f.app.settingsModule).percent, c.percent) << c.wins << " of " << c.games;
  }
}

}  // namespace
}  // namespace plenwick

namespace plenwick {
namespace {

// A settings store that cannot write anywhere (a folder nothing may create files in, even as root).
TEST(MenuStorageNotice, TheMenuSaysWhenProgressIsNotBeingSaved) {
  testing::AppFixture f{"menu-notice"};
  f.engine.rt.scenes().registerScene("menu", [&f] { return makeMenuScene(f.app, MenuOptions{}); });
  f.engine.rt.scenes().gotoScene("menu");
  f.engine.run(100);
  ASSERT_FALSE(f.app.screenDump("menu").is_null());
  EXPECT_EQ(f.app.screenDump("menu")["storageNotice"], "") << "a store that writes says nothing";

  f.engine.rt.scenes().removeScene("menu");
  f.app.settingsModule = std::make_unique<SettingsStore>("/proc/plenwick-cannot-write-here", "English");
  ASSERT_FALSE(f.app.settingsModule->storageNotice().empty());
  f.engine.rt.scenes().gotoScene("menu");
  f.engine.run(100);
  const std::string shown = f.app.screenDump("menu")["storageNotice"];
  EXPECT_NE(shown.find("settings.db"), std::string::npos);
}

}  // namespace
}  // namespace plenwick
