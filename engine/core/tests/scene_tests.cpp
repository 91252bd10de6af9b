/*
 * Checks the order in which scenes are built, shown, hidden, resized and destroyed as the runtime
 * moves between them. The fixture registers factories by name; the scenes they build write each
 * call into one shared log, which the tests compare with the expected sequence. Fades are followed
 * by running frames for part of their time.
 */
#include <gtest/gtest.h>

#include "engine/core/tests/fake_services.h"

namespace eng {
namespace {

// Writes each call it gets to the caller's log, held by reference so that several scenes share one
// sequence.
struct LoggingScene : Scene {
  LoggingScene(std::string n, std::vector<std::string>& logTo, std::function<void()> whenCreated = {})
      : name(std::move(n)), log(logTo), onCreate(std::move(whenCreated)) {}
  void create(Group&, const SceneParams& p) override {
    log.push_back(name + ".create" + (p.number("x") ? "(" + std::to_string(*p.number("x")) + ")" : ""));
    // Runs inside create, after the entry is logged, so a test can change scenes while this one is
    // still being built.
    if (onCreate) onCreate();
  }
  void show(ScenePhase ph, const SceneParams&) override {
    log.push_back(name + (ph == ScenePhase::Will ? ".show.will" : ".show.did"));
  }
  void hide(ScenePhase ph) override { log.push_back(name + (ph == ScenePhase::Will ? ".hide.will" : ".hide.did")); }
  void destroy() override { log.push_back(name + ".destroy"); }
  void resized() override { log.push_back(name + ".resized"); }
  std::string name;
  std::vector<std::string>& log;
  std::function<void()> onCreate;
};

struct Scenes : ::testing::Test {
  testing::Engine e;
  std::vector<std::string> log;
  void add(const std::string& name, std::function<void()> onCreate = {}) {
    // A factory, not a finished scene: each build makes a new object, so a scene removed and
    // entered again logs create a second time.
    e.rt.scenes().registerScene(name, [this, name, onCreate] { return std::make_unique<LoggingScene>(name, log, onCreate); });
  }
};

// Every new content size reaches the scenes, after the orientation listeners; a turn within
// portrait or landscape, or a new pixel size of the same shape, reaches none.
TEST_F(Scenes, ANewContentSizeReachesEveryScene) {
  add("a");
  e.rt.scenes().gotoScene("a");
  e.rt.addOrientationListener([this](const std::string& o) { log.push_back("turned " + o); });
  log.clear();
  e.rt.resize(1536, 2048);  // the same shape, twice the pixels
  e.rt.turn(DeviceOrientation::PortraitUpsideDown);
  EXPECT_EQ(log, std::vector<std::string>{"turned portraitUpsideDown"});
  log.clear();
  e.rt.resize(1080, 1920);  // taller, still portrait
  e.rt.resize(1920, 1080);  // across
  // The first resize stays on the portrait side and so names no turn, though the device was upside
  // down. The second crosses over, and the turn is heard before the scene is resized.
  EXPECT_EQ(log, (std::vector<std::string>{"a.resized", "turned landscapeRight", "a.resized"}));
}

TEST_F(Scenes, PhasesInOrderAndAFadeTakesItsTime) {
  add("a");
  add("b");
  auto& s = e.rt.scenes();
  s.gotoScene("a", {.params = {{"x", std::int64_t{1}}}});
  EXPECT_EQ(log, (std::vector<std::string>{"a.create(1)", "a.show.will", "a.show.did"}));
  log.clear();
  // The new scene is built and both scenes get their "will" phase before gotoScene returns. The
  // old one is fully hidden half way, at 200 ms, and the new one fully shown at 400 ms.
  s.gotoScene("b", {.effect = SceneEffect::Fade, .time = 400});
  EXPECT_EQ(log, (std::vector<std::string>{"b.create", "b.show.will", "a.hide.will"}));
  EXPECT_TRUE(s.transitioning());
  e.run(200);
  EXPECT_EQ(log.back(), "a.hide.did");
  e.run(200);
  EXPECT_EQ(log.back(), "b.show.did");
  EXPECT_EQ(s.currentName(), "b");
  EXPECT_FALSE(s.transitioning());
}

TEST_F(Scenes, AHiddenSceneKeepsItsViewUntilRemovedAndIsThenBuiltAnew) {
  add("a");
  add("b");
  auto& s = e.rt.scenes();
  s.gotoScene("a");
  s.gotoScene("b");
  s.gotoScene("a");  // still built: no create
  EXPECT_EQ(std::count(log.begin(), log.end(), "a.create"), 1);
  // Only b is hidden at this point, so it is destroyed and the next gotoScene has to create it
  // again, its second time.
  s.removeHidden();
  EXPECT_NE(std::find(log.begin(), log.end(), "b.destroy"), log.end());
  s.gotoScene("b");
  EXPECT_EQ(std::count(log.begin(), log.end(), "b.create"), 2);
}

// Building the loader removes the game and enters it anew, so each visit to the loader adds one
// game.create: 1 at the start, then 2, then 3. The loader does not become the current scene and is
// dropped, which is why its second visit creates it again.
TEST_F(Scenes, ASceneThatMovesOnWhileBeingBuiltIsRemovedAndCanBeEnteredAgain) {
  add("game");
  auto& s = e.rt.scenes();
  add("loader", [&] {
    s.removeScene("game");
    s.removeHidden();
    s.gotoScene("game");
  });
  s.gotoScene("game");
  s.gotoScene("loader");
  EXPECT_EQ(s.currentName(), "game");
  EXPECT_EQ(s.get("loader"), nullptr);
  EXPECT_EQ(std::count(log.begin(), log.end(), "game.create"), 2);
  s.gotoScene("loader");
  EXPECT_EQ(std::count(log.begin(), log.end(), "loader.create"), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "game.create"), 3);
  // One view on the stage shows that neither the loaders nor the earlier games left theirs behind.
  EXPECT_EQ(e.rt.stage().numChildren(), 1u);
}

}  // namespace
}  // namespace eng
