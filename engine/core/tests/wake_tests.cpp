// What a sleeping window's loop asks the runtime: when the next timer is due, whether frames
// are wanted at the frame rate, and what the last frame did.
#include <gtest/gtest.h>

#include "engine/core/key_names.h"
#include "engine/core/tests/fake_services.h"

namespace eng {
namespace {

TEST(Wake, TheNextTimerDueIsTheEarliestRunningOneNotPausedOrCancelled) {
  testing::Engine e;
  auto& t = e.rt.timers();
  EXPECT_EQ(t.nextDue(), std::nullopt);
  auto late = t.performWithDelay(900, [](const TimerEvent&) {});
  auto soon = t.performWithDelay(300, [](const TimerEvent&) {});
  auto paused = t.performWithDelay(100, [](const TimerEvent&) {});
  // At 100 ms this would be the earliest of the three, so the 300 expected below shows that a
  // paused timer is passed over.
  t.pause(paused);
  EXPECT_EQ(t.nextDue(), 300);
  t.cancel(soon);
  EXPECT_EQ(t.nextDue(), 900);
  // An iteration count of 0 repeats until cancelled. By 250 ms it has fired once, at 200, and its
  // next firing at 400 comes before the one-shot still waiting at 900.
  auto repeating = t.performWithDelay(200, [](const TimerEvent&) {}, 0);
  e.run(250);
  EXPECT_NEAR(*t.nextDue(), 400, 1e-9) << "a repeating timer is due again one period on";
}

TEST(Wake, ATweenOrARequestWantsFramesAndTimersAloneDoNot) {
  testing::Engine e;
  EXPECT_FALSE(e.rt.framesWanted());
  e.rt.timers().performWithDelay(100, [](const TimerEvent&) {});
  // Running past 100 ms lets the timer fire, so the checks below cover a fired timer as well as a
  // waiting one.
  e.run(120);
  EXPECT_FALSE(e.rt.framesWanted());
  EXPECT_FALSE(e.rt.lastFrameAnimated());

  auto r = e.rt.newRect(nullptr, 0, 0, 10, 10);
  e.rt.tweens().to(r, {{Prop::X, 100}}, {.time = 100});
  EXPECT_TRUE(e.rt.framesWanted());
  e.rt.step();
  EXPECT_TRUE(e.rt.lastFrameAnimated());
  e.run(200);
  EXPECT_FALSE(e.rt.framesWanted()) << "the tween has ended";

  // a frame listener asks only while it moves something: one request, one more frame
  int moves = 1;
  // The post-decrement makes the request on the first call only: `moves` is 1 then, and 0 on the
  // second.
  e.rt.addEnterFrameListener([&](double) {
    if (moves-- > 0) e.rt.requestFrame();
  });
  // The first step runs the listener, whose request is still open afterwards. The second step uses
  // that request up, so it counts as animated although the listener asks for nothing more.
  e.rt.step();
  EXPECT_TRUE(e.rt.framesWanted());
  e.rt.step();
  EXPECT_TRUE(e.rt.lastFrameAnimated());
  EXPECT_FALSE(e.rt.framesWanted());
}

TEST(Wake, TheLastFrameSaysWhetherItFiredATimer) {
  testing::Engine e;
  e.rt.timers().performWithDelay(50, [](const TimerEvent&) {});
  e.rt.step();
  EXPECT_FALSE(e.rt.lastFrameFiredTimers());
  // The timer fires somewhere within this run. The extra step that follows is a frame of its own,
  // and the flag must describe that frame alone.
  e.run(50);
  e.rt.step();
  EXPECT_FALSE(e.rt.lastFrameFiredTimers()) << "it fired once, frames before";
}

TEST(KeyNames, TheNamesTheAutomationReadsAndTheirKeys) {
  struct Case {
    const char* name;
    bool valid;
  };
  // Function keys run from f1 to f12 without a leading zero, and ctrl+ takes exactly one
  // lower-case letter. A lone "f" is the plain letter, not an unfinished function key.
  const Case cases[] = {{"back", true},    {"z", true},      {"ctrl+z", true}, {"ctrl+q", true},  {"f1", true},
                        {"f2", true},      {"f12", true},    {"f0", false},    {"f13", false},    {"f02", false},
                        {"ctrl+", false},  {"ctrl+zz", false}, {"Z", false},   {"ctrl+Z", false}, {"alt+z", false},
                        {"", false},       {"f", true},     {"escape", false}};
  for (const Case& c : cases) {
    const std::optional<Key> key = parseKey(c.name);
    EXPECT_EQ(key.has_value(), c.valid) << c.name;
    if (key) {
      EXPECT_EQ(keyName(*key), c.name) << "a key is named as it was read";
    }
  }
  // The round trip above would also pass if two names were swapped consistently, so these lines
  // tie names to particular keys.
  EXPECT_EQ(parseKey("ctrl+z"), Key::ctrl('z'));
  EXPECT_EQ(parseKey("f12"), Key::function(12));
  EXPECT_EQ(parseKey("z"), Key::plain('z'));
  EXPECT_NE(parseKey("z"), Key::ctrl('z'));
}

}  // namespace
}  // namespace eng
