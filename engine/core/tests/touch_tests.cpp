/*
 * Checks how touches, taps and keys find their listeners, and how the content area follows the
 * size and orientation of the device. Touches are sent to a fake runtime at content coordinates;
 * listeners made by record log who heard which phase and say whether they consume it. The tests
 * then compare the log, so both the order and the absence of a listener count.
 */
#include <gtest/gtest.h>

#include "engine/core/tests/fake_services.h"

namespace eng {
namespace {

struct Touches : ::testing::Test {
  testing::Engine e;
  std::vector<std::string> log;
  // The returned value decides how far a touch travels: true stops it at this listener, false lets
  // it go on. Name and answer are captured by value, since the listener outlives this call.
  std::function<bool(TouchEvent&)> record(const std::string& who, bool consume) {
    return [this, who, consume](TouchEvent& ev) {
      log.push_back(who + ":" + phaseName(ev.phase));
      return consume;
    };
  }
};

TEST_F(Touches, TopmostFirstUntilOneConsumesThenScreenWideListeners) {
  auto bottom = e.rt.newRect(nullptr, 100, 100, 100, 100);
  auto top = e.rt.newRect(nullptr, 100, 100, 100, 100);
  bottom->addTouchListener(record("bottom", false));
  top->addTouchListener(record("top", false));
  e.rt.addTouchListener(record("screen", true));
  e.rt.touch(Phase::Began, 100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"top:began", "bottom:began", "screen:began"}));

  log.clear();
  // Listeners of one object are asked in the order they were added: top still lets the touch pass,
  // then top2 consumes it, so neither bottom nor the screen hears the end.
  top->addTouchListener(record("top2", true));
  e.rt.touch(Phase::Ended, 100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"top:ended", "top2:ended"}));
}

TEST_F(Touches, HitTestFollowsTransformsVisibilityAndClipping) {
  auto group = e.rt.newGroup();
  group->x = 300;
  group->y = 300;
  group->rotation = 90;
  // Turned about (300, 300), it covers x 290..310 and y 200..400, so the touch at (300, 380) hits
  // and the one at (380, 300) misses.
  auto bar = e.rt.newRect(group.get(), 0, 0, 200, 20);  // after the turn: 20 wide, 200 high
  bar->addTouchListener(record("bar", true));
  e.rt.touch(Phase::Began, 300, 380);
  e.rt.touch(Phase::Began, 380, 300);
  EXPECT_EQ(log, (std::vector<std::string>{"bar:began"}));

  log.clear();
  bar->isVisible = false;
  e.rt.touch(Phase::Began, 300, 380);
  // An invisible object takes no touches unless this is set, so only the second of the two touches
  // is logged.
  bar->isHitTestable = true;
  e.rt.touch(Phase::Began, 300, 380);
  EXPECT_EQ(log, (std::vector<std::string>{"bar:began"}));

  log.clear();
  // The container clips to 575..625 on both axes. The rectangle in it reaches to x = 800, yet the
  // touch at 700 must miss.
  auto box = e.rt.newContainer(nullptr, 50, 50);
  box->x = 600, box->y = 600;
  auto wide = e.rt.newRect(box.get(), 0, 0, 400, 400);
  wide->addTouchListener(record("clipped", true));
  e.rt.touch(Phase::Began, 610, 610);
  e.rt.touch(Phase::Began, 700, 600);  // inside the rect but outside its container
  EXPECT_EQ(log, (std::vector<std::string>{"clipped:began"}));

  log.clear();
  auto masked = e.rt.newGroup();
  masked->x = 900, masked->y = 900;
  // Touch points are divided by this scale before they are compared with the mask: (950 - 900) / 2
  // = 25.
  masked->xScale = masked->yScale = 2;
  masked->mask = Mask{"images/any-mask.png", 40, 20, 10, 0};  // box -10..30 × -10..10, before the scale
  auto under = e.rt.newRect(masked.get(), 0, 0, 100, 100);
  under->addTouchListener(record("masked", true));
  e.rt.touch(Phase::Began, 950, 900);  // local (25, 0): inside the mask's box
  e.rt.touch(Phase::Began, 870, 900);  // local (-15, 0): inside the rect, left of the box
  e.rt.touch(Phase::Began, 900, 930);  // local (0, 15): below the box
  EXPECT_EQ(log, (std::vector<std::string>{"masked:began"}));
}

// The group has no area of its own in this test; it is reached through the child under the finger,
// and only because the child does not consume the touch.
TEST_F(Touches, GroupsReceiveTouchesOnTheirChildrenAfterThem) {
  auto group = e.rt.newGroup();
  auto child = e.rt.newRect(group.get(), 50, 50, 20, 20);
  group->addTouchListener(record("group", true));
  child->addTouchListener(record("child", false));
  e.rt.touch(Phase::Began, 50, 50);
  EXPECT_EQ(log, (std::vector<std::string>{"child:began", "group:began"}));
}

// The touch at (500, 500) is far outside the 10 by 10 object and reaches it through the focus
// alone. Although the object does not consume it, the screen listener hears nothing.
TEST_F(Touches, FocusSendsEveryTouchToTheFocusedObjectUntilItIsRemoved) {
  auto a = e.rt.newRect(nullptr, 0, 0, 10, 10);
  a->addTouchListener(record("a", false));
  e.rt.addTouchListener(record("screen", false));
  e.rt.setFocus(a.get());
  e.rt.touch(Phase::Moved, 500, 500);
  EXPECT_EQ(log, (std::vector<std::string>{"a:moved"}));
  log.clear();
  // Removal must also drop the focus; otherwise later touches would go on to an object that is no
  // longer there, and not to the screen.
  a->removeSelf();
  e.rt.touch(Phase::Moved, 500, 500);
  EXPECT_EQ(log, (std::vector<std::string>{"screen:moved"}));
}

// The second tap follows after 100 ms and counts as 2; the third comes 1000 ms later, beyond the
// 350 ms default of TapThresholds, and starts again at 1. The last touch ends 200 units away on
// each axis, past the slop, and reports nothing.
TEST_F(Touches, TapsCountConsecutiveQuickTapsAndIgnoreDrags) {
  auto card = e.rt.newRect(nullptr, 100, 100, 50, 50);
  std::vector<int> taps;
  card->addTapListener([&](TapEvent& t) {
    taps.push_back(t.numTaps);
    return true;
  });
  auto tap = [&] {
    e.rt.touch(Phase::Began, 100, 100);
    e.rt.touch(Phase::Ended, 100, 100);
  };
  tap();
  e.run(100);
  tap();
  e.run(1000);
  tap();
  e.rt.touch(Phase::Began, 100, 100);
  e.rt.touch(Phase::Ended, 300, 300);  // a drag is no tap
  EXPECT_EQ(taps, (std::vector<int>{1, 2, 1}));
}

TEST_F(Touches, AnExceptionInAHandlerGoesToTheErrorHandler) {
  std::string seen;
  e.rt.setErrorHandler([&](const std::string& m) {
    seen = m;
    return true;
  });
  // The exception is caught by the runtime, so touch returns normally and its message reaches the
  // error handler.
  e.rt.addTouchListener([](TouchEvent&) -> bool { throw std::runtime_error("handler failed"); });
  e.rt.touch(Phase::Began, 1, 1);
  EXPECT_EQ(seen, "handler failed");
}

// The short side of 1080 pixels maps to 768 units, so the long one is 1920 * 768 / 1080 =
// 1365.333. Listeners hear a change from portrait to landscape, not a new size within portrait.
TEST(ContentArea, ShortSideIs768AndOrientationTurnsAcrossTheAspect) {
  testing::Engine e(1080, 1920);
  EXPECT_DOUBLE_EQ(e.rt.content().width, 768);
  EXPECT_NEAR(e.rt.content().height, 1365.333, 1e-3);
  std::vector<std::string> turns;
  e.rt.addOrientationListener([&](const std::string& t) { turns.push_back(t); });
  e.rt.resize(1080, 1700);  // still portrait
  e.rt.resize(1920, 1080);
  EXPECT_EQ(turns, std::vector<std::string>{"landscapeRight"});
  EXPECT_DOUBLE_EQ(e.rt.content().height, 768);
  EXPECT_NEAR(e.rt.content().width, 1365.333, 1e-3);
}

TEST(ContentArea, TurningTheDeviceNamesEachOrientationAndSwapsTheSidesAcrossTheAspect) {
  testing::Engine e(1080, 1920);
  std::vector<std::string> turns;
  e.rt.addOrientationListener([&](const std::string& t) { turns.push_back(t); });
  EXPECT_EQ(e.rt.orientation(), "portrait");
  // Upside down keeps the pixel size, while a turn to landscape swaps width and height. Each
  // change of name is heard, even between the two landscapes, which have the same shape.
  e.rt.turn(DeviceOrientation::PortraitUpsideDown);  // the same shape, another name
  EXPECT_EQ(e.rt.device().pixelWidth, 1080);
  EXPECT_EQ(e.rt.deviceOrientation(), DeviceOrientation::PortraitUpsideDown);
  e.rt.turn(DeviceOrientation::LandscapeLeft);
  EXPECT_EQ(e.rt.device().pixelWidth, 1920);
  EXPECT_EQ(e.rt.device().pixelHeight, 1080);
  EXPECT_NEAR(e.rt.content().width, 1365.333, 1e-3);
  e.rt.turn(DeviceOrientation::LandscapeLeft);  // no change, nothing heard
  e.rt.turn(DeviceOrientation::LandscapeRight);
  e.rt.resize(1080, 1920);  // a resize across the aspect names the upright portrait
  EXPECT_EQ(turns, (std::vector<std::string>{"portraitUpsideDown", "landscapeLeft", "landscapeRight", "portrait"}));
  for (const char* name : {"portrait", "portraitUpsideDown", "landscapeLeft", "landscapeRight"})
    EXPECT_STREQ(orientationName(*orientationByName(name)), name);
  // An unknown name gives no orientation, so callers must check the result before using it.
  EXPECT_FALSE(orientationByName("faceUp"));
}

// One call to key sends both a down and an up. The first listener hears neither of them for the
// repeat; the second asked for repeats and hears both, marked by the repeat flag.
TEST(Keys, AHeldKeysRepeatsReachOnlyTheListenersThatAskForThem) {
  testing::Engine e;
  std::vector<std::string> heard;
  auto text = [](const KeyEvent& k) { return keyName(k.key) + (k.phase == KeyPhase::Down ? ":down" : ":up"); };
  e.rt.addKeyListener([&](const KeyEvent& k) {
    heard.push_back("once:" + text(k));
    return false;
  });
  e.rt.addKeyListener(
      [&](const KeyEvent& k) {
        heard.push_back(std::string(k.repeat ? "repeat:" : "press:") + text(k));
        return false;
      },
      /*hearsRepeats=*/true);
  e.rt.key(Key::ctrl('z'));
  e.rt.key(Key::ctrl('z'), /*repeat=*/true);
  EXPECT_EQ(heard, (std::vector<std::string>{"once:ctrl+z:down", "press:ctrl+z:down", "once:ctrl+z:up",
                                             "press:ctrl+z:up", "repeat:ctrl+z:down", "repeat:ctrl+z:up"}));
}

// The bound itself still uses the plain images: 960 gives no suffix, 961 gives @2x.
TEST(ContentArea, DoubleResolutionAboveNineHundredSixtyPixels) {
  EXPECT_EQ(testing::Engine(640, 960).rt.imageSuffix(), "");
  EXPECT_EQ(testing::Engine(640, 961).rt.imageSuffix(), "@2x");
}

}  // namespace
}  // namespace eng
