/*
 * Drives the game screen's buttons, clock and score with synthetic touches in a fake runtime and
 * compares places, looks, actions and alerts with fixed values. A test builds the controls first,
 * then sets the clock value, presses a button and runs the engine forward, while the callbacks
 * append a name to a shared list. A release locks the button at once, but its action comes only
 * after the press feedback, between 280 and 320 of engine time. That is why 320 is the usual run
 * after a press. Layout, clock and alert answers are tables that give one test for each row.
 */
#include "screens/game/controls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "screens/game/tests/app_fixture.h"
#include "modules/tamberlo/object_extras.h"

namespace plenwick {
namespace {


// A real runtime over fake services, a real app context and the controls in a layer of the stage.
// The scene's actions are recorded by name.
struct ControlsEnv : testing::AppFixture {
  // Has to exist before the controls, which are given a reference to it, and has to outlive them.
  std::shared_ptr<eng::Group> layer;
  // The game time the controls read through their first callback. A test may change it at any
  // moment without a rebuild.
  std::int64_t seconds = 0;
  std::vector<std::string> calls;
  // Optional so that a test can destroy the controls early, as leaving the screen does, while the
  // runtime and the recorded calls live on to be checked.
  std::optional<GameControls> controls;

  ControlsEnv() : AppFixture("plenwick-controls") {
    layer = engine.rt.newGroup();
    // The callbacks are matched by position: clock, menu, undo, restart, new game. They hold this,
    // so the environment must stay at one address as long as the controls live.
    controls.emplace(app, *layer,
                     ControlsActions{[this] { return seconds; }, [this] { calls.push_back("menu"); },
                                     [this] { calls.push_back("undo"); }, [this] { calls.push_back("restart"); },
                                     [this] { calls.push_back("newGame"); }});
  }
  // Takes the controls down while the layer, the recorded calls and the runtime of the base are
  // still there. After a test has already reset them this does nothing.
  ~ControlsEnv() { controls.reset(); }

  // Has to run before button, icon or label is used. Calling it again replaces the controls, so
  // pointers taken earlier then show removed objects.
  void build(ControlsLayoutInput in = portrait()) { controls->build(in); }
  // The same shape as the "widescreen_vert row" case below, so tests that build without an
  // argument can count on a button scale of 1.2 and on undo at x 207.
  static ControlsLayoutInput portrait() {
    ControlsLayoutInput in;
    in.layoutName = "widescreen_vert";
    in.W = 768;
    in.H = 1366;
    return in;
  }

  // A tap on the control's centre: touch began and ended there.
  void press(Control c) {
    // Looked up anew for each press, because a rebuild replaces the button objects and may move
    // them. No time passes here: the caller runs the engine to let the feedback finish.
    auto b = controls->button(c);
    engine.rt.touch(eng::Phase::Began, b->x, b->y);
    engine.rt.touch(eng::Phase::Ended, b->x, b->y);
  }
  // Counts over everything played since the environment was made. Each comparison adds 1 for a
  // click and 0 for another sound.
  int clicks() const {
    int n = 0;
    for (const auto& s : engine.audio.played()) n += s == "snd/click.mp3";
    return n;
  }
};

// ---------------------------------------------------------------- layout

struct LayoutCase {
  // Printed when the case fails and also turned into the test's name, so two cases must not share
  // a label.
  const char* label;
  ControlsLayoutInput in;
  // Indexed by the value of Control: menu, undo, restart, new game.
  double buttonX[4], buttonY[4], buttonScale;
  // One x serves both icons, since clock and score stand in one column, and texts share their x in
  // the same way.
  double iconX, clockY, scoreY, iconScale;
  double textX, textScale;
};

// The defaults stand for a right-handed screen with no inset and no raise. Fields not set here,
// such as scoresShown, keep the defaults of ControlsLayoutInput.
ControlsLayoutInput input(const char* name, double W, double H, double L = 0, double r = 0, bool left = false) {
  ControlsLayoutInput in;
  in.layoutName = name;
  in.W = W;
  in.H = H;
  in.leftInset = L;
  in.raise = r;
  in.lefthanded = left;
  return in;
}

// Portrait rows hang from the bottom edge: in widescreen_vert the buttons stand at 1366 - 66 =
// 1300, and in iphonex_vert a raise of 34 gives 1662 - 34 - 66 = 1562. A landscape column starts
// at the top, so a raise moves only clock and score: on the ipad 730.72 becomes 720.72 while the
// buttons stay. Left-handed buttons stand at W - x, so 69 becomes 1366 - 69 = 1297, and the
// landscape icon at 29 goes to 1366 - 200 + 29 = 1195.
const LayoutCase kLayoutCases[] = {
    {"widescreen column", input("widescreen", 1366, 768), {69, 69, 69, 69}, {77, 212, 347, 482}, 1.2,
     29, 725, 683, 1.5, 67, 1},
    {"ultrawide column", input("ultrawide", 1536, 768), {69, 69, 69, 69}, {77, 212, 347, 482}, 1.2,
     29, 725, 683, 1.5, 67, 1},
    // a left inset moves the column right and everything down 25 (the icons 0.62 of that)
    {"iphonex column with a notch", input("iphonex", 1662, 768, 44), {108.16, 108.16, 108.16, 108.16},
     {102, 237, 372, 507}, 1.2, 60.328, 709.5, 667.5, 1.5, 98.328, 1},
    {"ipad column", input("ipad", 1024, 768), {63, 63, 63, 63}, {71, 183.5, 296, 408.5}, 1,
     24.2, 730.72, 696.72, 1.2, 59.2, 0.78},
    {"ipad column raised", input("ipad", 1024, 768, 0, 10), {63, 63, 63, 63}, {71, 183.5, 296, 408.5}, 1,
     24.2, 720.72, 686.72, 1.2, 59.2, 0.78},
    {"ipad_vert row", input("ipad_vert", 768, 1024), {64, 176.5, 289, 401.5}, {960, 960, 960, 960}, 1,
     477, 973, 939, 1.2, 512, 0.8},
    {"ipad_vert row raised", input("ipad_vert", 768, 1024, 0, 20), {64, 176.5, 289, 401.5}, {940, 940, 940, 940}, 1,
     477, 953, 919, 1.2, 512, 0.8},
    {"widescreen_vert row", input("widescreen_vert", 768, 1366), {72, 207, 342, 477}, {1300, 1300, 1300, 1300}, 1.2,
     567, 1312, 1271, 1.5, 604, 1},
    {"iphonex_vert row raised", input("iphonex_vert", 768, 1662, 0, 34), {72, 207, 342, 477},
     {1562, 1562, 1562, 1562}, 1.2, 567, 1574, 1533, 1.5, 604, 1},
    // left-handed: buttons mirror; icons go to the left edge in portrait, W - 200 + x otherwise;
    // texts stand 35 right of their icons
    {"left-handed portrait row", input("widescreen_vert", 768, 1366, 0, 0, true), {696, 561, 426, 291},
     {1300, 1300, 1300, 1300}, 1.2, 29, 1312, 1271, 1.5, 64, 1},
    {"left-handed ipad_vert row", input("ipad_vert", 768, 1024, 0, 0, true), {704, 591.5, 479, 366.5},
     {960, 960, 960, 960}, 1, 29, 973, 939, 1.2, 64, 0.8},
    {"left-handed widescreen column", input("widescreen", 1366, 768, 0, 0, true), {1297, 1297, 1297, 1297},
     {77, 212, 347, 482}, 1.2, 1195, 725, 683, 1.5, 1230, 1},
    {"left-handed ipad column", input("ipad", 1024, 768, 0, 0, true), {961, 961, 961, 961}, {71, 183.5, 296, 408.5},
     1, 848.2, 730.72, 696.72, 1.2, 883.2, 0.78},
    {"left-handed iphonex column with a notch", input("iphonex", 1662, 768, 44, 0, true),
     {1553.84, 1553.84, 1553.84, 1553.84}, {102, 237, 372, 507}, 1.2, 1522.328, 709.5, 667.5, 1.5, 1557.328, 1},
};

// GoogleTest finds this through the argument's namespace, so it must stay beside LayoutCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.label; }

class GameControlsLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(GameControlsLayoutTest, PlacesButtonsIconsAndTexts) {
  const LayoutCase& c = GetParam();
  ControlsEnv env;
  env.build(c.in);
  GameControls& g = *env.controls;
  // The loop index is cast to Control, so the four values must stay 0 to 3 in the order of the
  // table's arrays.
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    auto b = g.button(static_cast<Control>(k));
    // Positions come out of sums and products such as 108.16 that a double can't hold exactly,
    // hence the small tolerance.
    EXPECT_NEAR(b->x, c.buttonX[k], 1e-9);
    EXPECT_NEAR(b->y, c.buttonY[k], 1e-9);
    EXPECT_DOUBLE_EQ(b->xScale, c.buttonScale);
    EXPECT_DOUBLE_EQ(b->yScale, c.buttonScale);
  }
  EXPECT_NEAR(g.clockIcon()->x, c.iconX, 1e-9);
  EXPECT_NEAR(g.scoreIcon()->x, c.iconX, 1e-9);
  EXPECT_NEAR(g.clockIcon()->y, c.clockY, 1e-9);
  EXPECT_NEAR(g.scoreIcon()->y, c.scoreY, 1e-9);
  // The clock stands for the x scale and the score for the y scale, so both axes are looked at
  // with one check for each icon.
  EXPECT_DOUBLE_EQ(g.clockIcon()->xScale, c.iconScale);
  EXPECT_DOUBLE_EQ(g.scoreIcon()->yScale, c.iconScale);
  // texts stand at their icon's height
  EXPECT_NEAR(g.clockLabel()->x, c.textX, 1e-9);
  EXPECT_NEAR(g.scoreLabel()->x, c.textX, 1e-9);
  EXPECT_NEAR(g.clockLabel()->y, c.clockY, 1e-9);
  EXPECT_NEAR(g.scoreLabel()->y, c.scoreY, 1e-9);
  EXPECT_DOUBLE_EQ(g.clockLabel()->xScale, c.textScale);
  EXPECT_DOUBLE_EQ(g.scoreLabel()->yScale, c.textScale);
}

INSTANTIATE_TEST_SUITE_P(EveryShape, GameControlsLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& testInfo) {
                           // GoogleTest takes only letters, digits and underscores in a name, so
                           // "left-handed ipad column" becomes "left_handed_ipad_column". Labels
                           // must still differ after this replacement. The cast to unsigned char
                           // is needed because isalnum is undefined for negative values.
                           std::string name = testInfo.param.label;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(GameControlsLookTest, ArtTextsAndAnchors) {
  ControlsEnv env;
  env.build();
  GameControls& g = *env.controls;
  const char* art[4] = {"images/buttons/btn-menu.png", "images/buttons/btn-undo.png",
                        "images/buttons/btn-replay.png", "images/buttons/btn-new.png"};
  for (int k = 0; k < 4; ++k) {
    auto b = g.button(static_cast<Control>(k));
    EXPECT_EQ(b->path(), art[k]);
    EXPECT_DOUBLE_EQ(b->width(), 115);
    EXPECT_DOUBLE_EQ(b->height(), 115);
    // Compared with a filled optional, so the flag has to be present and false from the start. A
    // button without the flag fails here too.
    EXPECT_EQ(tamberlo::lockFlag(*b), std::optional<bool>(false));
  }
  EXPECT_EQ(g.clockIcon()->path(), "images/time.png");
  EXPECT_EQ(g.scoreIcon()->path(), "images/score.png");
  for (const auto& icon : {g.clockIcon(), g.scoreIcon()}) {
    EXPECT_DOUBLE_EQ(icon->width(), 20);
    EXPECT_DOUBLE_EQ(icon->height(), 19);
    // Anchored at the left edge, so x is where the icon begins. At scale 1.5 an icon at 29 ends at
    // 29 + 20 × 1.5 = 59, just before its text at 67.
    EXPECT_DOUBLE_EQ(icon->anchorX, 0);
  }
  EXPECT_EQ(g.clockLabel()->text(), "00:00");
  for (const auto& label : {g.clockLabel(), g.scoreLabel()}) {
    EXPECT_EQ(label->style().font, "PTSerifBold");
    EXPECT_DOUBLE_EQ(label->style().size, 37);
    EXPECT_DOUBLE_EQ(label->anchorX, 0);
    // Fill channels run from 0 to 1, so the bytes of the colour are divided by 255; 0xAA, for
    // example, is about 0.667.
    EXPECT_NEAR(label->fill.r, 0xFE / 255.0, 1e-6);
    EXPECT_NEAR(label->fill.g, 0xE9 / 255.0, 1e-6);
    EXPECT_NEAR(label->fill.b, 0xAA / 255.0, 1e-6);
  }
}

TEST(GameControlsLookTest, ScoresOffHidesClockAndScoreButNotButtons) {
  ControlsEnv env;
  // Starts from the usual portrait input and changes the one switch, so a difference in visibility
  // can come from nothing else.
  ControlsLayoutInput in = ControlsEnv::portrait();
  in.scoresShown = false;
  env.build(in);
  GameControls& g = *env.controls;
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(g.button(static_cast<Control>(k))->isVisible);
  EXPECT_FALSE(g.clockIcon()->isVisible);
  EXPECT_FALSE(g.scoreIcon()->isVisible);
  EXPECT_FALSE(g.clockLabel()->isVisible);
  EXPECT_FALSE(g.scoreLabel()->isVisible);
}

TEST(GameControlsLookTest, RebuildAfterTurnKeepsTextsAndReplacesTheOldControls) {
  ControlsEnv env;
  env.build();
  env.controls->setScoreText("125");
  env.controls->setClockText("01:07");
  // Holding the old button keeps the object alive past the rebuild, so that it can be asked
  // whether it left the stage.
  auto oldMenu = env.controls->button(Control::menu);
  env.build(input("widescreen", 1366, 768));
  EXPECT_EQ(env.controls->scoreLabel()->text(), "125");
  EXPECT_EQ(env.controls->clockLabel()->text(), "01:07");
  EXPECT_TRUE(oldMenu->isRemoved());
  ASSERT_EQ(env.layer->numChildren(), 1u);  // one set of controls, not two
  // The dump must describe the new set alone. Buttons left over from the first build would make
  // this 8.
  EXPECT_EQ(eng::toJson(env.controls->dump())["buttons"].size(), 4u);
}

TEST(GameControlsLookTest, DumpNamesButtonsAndShowsTexts) {
  ControlsEnv env;
  env.build();
  env.controls->setScoreText("-52");
  nlohmann::json j = eng::toJson(env.controls->dump());
  ASSERT_EQ(j["buttons"].size(), 4u);
  EXPECT_EQ(j["buttons"][0]["name"], "menu");
  // The dump calls this button "new", while its action is recorded as "newGame" in the other
  // tests.
  EXPECT_EQ(j["buttons"][3]["name"], "new");
  // Index 1 is undo, the second button of the portrait row: 72 + 135 = 207.
  EXPECT_DOUBLE_EQ(j["buttons"][1]["x"].get<double>(), 207);
  EXPECT_EQ(j["buttons"][2]["locked"], false);
  EXPECT_EQ(j["score"]["text"], "-52");
  EXPECT_EQ(j["clock"]["text"], "00:00");
  EXPECT_EQ(j["clockIcon"]["visible"], true);
}

// ---------------------------------------------------------------- pressing

class GameControlsPressTest : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture for each test, so locks, clicks and recorded calls start empty.
  // The clock starts at 0, where undo works but menu doesn't.
  void SetUp() override { env.build(); }
  ControlsEnv env;
};

TEST_F(GameControlsPressTest, PressLocksFeedsBackAndClicksThenActsAfterTheFeedback) {
  // Six seconds is the lowest value in the table below at which menu acts; at 5 the press would
  // click and do nothing more.
  env.seconds = 6;
  env.press(Control::menu);
  auto menu = env.controls->button(Control::menu);
  // Checked before the engine runs at all: the lock must be set within the release itself, or a
  // quick second tap could slip in.
  EXPECT_EQ(tamberlo::lockFlag(*menu), std::optional<bool>(true));
  EXPECT_EQ(env.clicks(), 1);
  env.engine.run(150);
  EXPECT_LT(menu->xScale, 1.2);  // the press dips the scale
  env.engine.run(130);
  // At 150 + 130 = 280 the action must still be waiting. The next 40 take the time to 320, by when
  // it has run, the lock is off and the scale is back at 1.2.
  EXPECT_TRUE(env.calls.empty());
  env.engine.run(40);
  EXPECT_EQ(env.calls, std::vector<std::string>{"menu"});
  EXPECT_EQ(tamberlo::lockFlag(*menu), std::optional<bool>(false));
  EXPECT_DOUBLE_EQ(menu->xScale, 1.2);
}

TEST_F(GameControlsPressTest, SecondTapDuringTheAnimationDoesNothing) {
  env.press(Control::undo);
  env.engine.run(100);
  // This tap comes at 100, inside the feedback. It must be dropped and not queued, so even 600
  // later there is one action and one click.
  env.press(Control::undo);
  env.engine.run(600);
  EXPECT_EQ(env.calls, std::vector<std::string>{"undo"});
  EXPECT_EQ(env.clicks(), 1);
  // once the first press completed the button takes a new one
  env.press(Control::undo);
  env.engine.run(320);
  EXPECT_EQ(env.calls, (std::vector<std::string>{"undo", "undo"}));
}

TEST_F(GameControlsPressTest, OnlyTheReleaseStartsAPress) {
  auto b = env.controls->button(Control::undo);
  env.engine.rt.touch(eng::Phase::Began, b->x, b->y);
  env.engine.rt.touch(eng::Phase::Moved, b->x + 5, b->y);
  // Longer than a whole press needs, so an action started by the touch or the move would have
  // shown up by now.
  env.engine.run(400);
  EXPECT_TRUE(env.calls.empty());
  EXPECT_EQ(env.clicks(), 0);
}

TEST_F(GameControlsPressTest, ButtonsSwallowTouchesAndTapsMeantForTheTable) {
  // the table beneath: a background that counts taps and a screen-wide drag handler
  auto bg = env.engine.rt.newRect(nullptr, 384, 683, 768, 1366);
  // The new rectangle would otherwise lie above the buttons and take the touches itself. It covers
  // the whole portrait screen, so a touch that a button lets through would land on it.
  bg->toBack();
  int bgTaps = 0, screenTouches = 0;
  bg->addTapListener([&](eng::TapEvent&) { return ++bgTaps, true; });
  env.engine.rt.addTouchListener([&](eng::TouchEvent&) { return ++screenTouches, true; });
  env.press(Control::undo);
  // Only 50 pass, so the next press finds the button still locked. A locked button ignores the
  // press but must still keep it from the table.
  env.engine.run(50);
  env.press(Control::undo);  // a double tap on the button
  EXPECT_EQ(bgTaps, 0);
  EXPECT_EQ(screenTouches, 0);
}

TEST_F(GameControlsPressTest, RebuildDuringTheAnimationDropsThePress) {
  env.press(Control::undo);
  env.engine.run(100);
  env.build(input("widescreen", 1366, 768));  // the device turned
  // From 100 to 500 is well past the moment when the action would have run, so an empty list shows
  // that it was cancelled and not just late.
  env.engine.run(400);
  EXPECT_TRUE(env.calls.empty());
}

struct EnableCase {
  Control control;
  std::int64_t seconds;
  const char* actsAtOnce;  // the recorded action, or "" for none
  // Whether an alert is open once the feedback is over.
  bool asks;
};

// Indexed by the value of Control and used only to describe failing cases. The recorded action for
// the last one is "newGame".
const char* const kControlNames[4] = {"menu", "undo", "restart", "new game"};

void PrintTo(const EnableCase& c, std::ostream* os) {
  *os << kControlNames[static_cast<int>(c.control)] << " at " << c.seconds << " s";
}

class GameControlsEnableTest : public ::testing::TestWithParam<EnableCase> {};

TEST_P(GameControlsEnableTest, ClockDecides) {
  const EnableCase& c = GetParam();
  ControlsEnv env;
  env.build();
  // Set after the build on purpose: the controls must ask the callback for the time and not keep a
  // value from when they were built.
  env.seconds = c.seconds;
  env.press(c.control);
  env.engine.run(320);
  std::vector<std::string> expected;
  // An empty string means that nothing should be recorded, and then the expected list stays empty.
  if (*c.actsAtOnce) expected.push_back(c.actsAtOnce);
  EXPECT_EQ(env.calls, expected);
  EXPECT_EQ(env.engine.native.openAlert() != nullptr, c.asks);
  EXPECT_EQ(env.clicks(), 1);  // every press clicks, enabled or not
}

// The rows sit on both sides of each limit. Menu ignores 5 and acts at 6, and undo acts at 0 as
// well as at 600. Restart ignores 1, acts at once from 2 to 10 and asks from 11 on. New game is
// tried at 1, 2, 10 and 20 and follows the same pattern.
INSTANTIATE_TEST_SUITE_P(
    Table, GameControlsEnableTest,
    ::testing::Values(EnableCase{Control::menu, 3, "", false}, EnableCase{Control::menu, 5, "", false},
                      EnableCase{Control::menu, 6, "menu", false}, EnableCase{Control::undo, 0, "undo", false},
                      EnableCase{Control::undo, 600, "undo", false}, EnableCase{Control::restart, 1, "", false},
                      EnableCase{Control::restart, 2, "restart", false},
                      EnableCase{Control::restart, 5, "restart", false},
                      EnableCase{Control::restart, 10, "restart", false},
                      EnableCase{Control::restart, 11, "", true}, EnableCase{Control::restart, 20, "", true},
                      EnableCase{Control::newGame, 1, "", false}, EnableCase{Control::newGame, 2, "newGame", false},
                      EnableCase{Control::newGame, 10, "newGame", false},
                      EnableCase{Control::newGame, 20, "", true}));

struct ConfirmCase {
  Control control;
  const char* message;
  // Holds the cancelled flag, then the button's index. Indexes count from 1, so {false, 2} is
  // "Yes" and {false, 1} is "Close".
  eng::AlertResult answer;
  bool confirms;
};

// The index is left out for a dismissed alert, since no button was chosen.
void PrintTo(const ConfirmCase& c, std::ostream* os) {
  *os << kControlNames[static_cast<int>(c.control)] << (c.answer.cancelled ? " dismissed" : " button ")
      << (c.answer.cancelled ? "" : std::to_string(c.answer.index));
}

class GameControlsConfirmTest : public ::testing::TestWithParam<ConfirmCase> {};

TEST_P(GameControlsConfirmTest, OnlyTheSecondButtonConfirms) {
  const ConfirmCase& c = GetParam();
  ControlsEnv env;
  env.build();
  // Late enough that both restart and new game ask first instead of acting at once.
  env.seconds = 20;
  env.press(c.control);
  env.engine.run(320);
  const eng::Alert* alert = env.engine.native.openAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title, "Plenwick Solitaire");
  EXPECT_EQ(alert->message, c.message);
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"Close", "Yes"}));
  // the game goes on while the alert is open
  env.engine.run(1000);
  EXPECT_TRUE(env.calls.empty());
  env.engine.native.answerAlert(c.answer);
  std::vector<std::string> expected;
  // Compared right after the answer with no run between, so the confirmed action must be called
  // from within the answer itself.
  if (c.confirms) expected.push_back(c.control == Control::restart ? "restart" : "newGame");
  EXPECT_EQ(env.calls, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GameControlsConfirmTest,
    ::testing::Values(
        ConfirmCase{Control::restart, "Restart this deal from the beginning?", {false, 1}, false},
        ConfirmCase{Control::restart, "Restart this deal from the beginning?", {true, 0}, false},
        ConfirmCase{Control::restart, "Restart this deal from the beginning?", {false, 2}, true},
        ConfirmCase{Control::newGame, "Start a new game? The current game will be lost.", {false, 1}, false},
        ConfirmCase{Control::newGame, "Start a new game? The current game will be lost.", {false, 2}, true}));

TEST(GameControlsConfirmLifetimeTest, LeavingTheScreenTakesTheAlertDown) {
  ControlsEnv env;
  env.build();
  env.seconds = 30;
  env.press(Control::newGame);
  env.engine.run(320);
  ASSERT_NE(env.engine.native.openAlert(), nullptr);
  // Destroys the controls while their question is open. The alert must go with them, because an
  // answer given later would reach an object that no longer exists.
  env.controls.reset();
  EXPECT_EQ(env.engine.native.openAlert(), nullptr);
  EXPECT_TRUE(env.calls.empty());
}

TEST(GameControlsConfirmLifetimeTest, StoppingTheScreenTakesTheAlertDownAndIgnoresALateYes) {
  ControlsEnv env;
  env.build();
  env.seconds = 30;
  env.press(Control::restart);
  env.engine.run(320);
  ASSERT_NE(env.engine.native.openAlert(), nullptr);
  // A copy, because closing takes the alert away from the fake platform. The copy keeps the
  // completion callback so that it can still be called below.
  eng::Alert alert = *env.engine.native.openAlert();
  env.controls->closeAlerts();
  EXPECT_EQ(env.engine.native.openAlert(), nullptr);
  alert.onComplete({false, 2});  // a platform that answers after all
  EXPECT_TRUE(env.calls.empty());
}

}  // namespace
}  // namespace plenwick
