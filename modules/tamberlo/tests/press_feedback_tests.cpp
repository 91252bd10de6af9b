/*
 * Follows a press over time: the scale dip and its release, the hue flash, the lock flag and the
 * "completed" touch that runs a button's action. Each test pushes an object, steps the runtime
 * with advanceTo and compares the object or a log of received touches. The animation runs on
 * tweens and the completion on a separate timer, both started by push, so the tests check the two
 * independently.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/tests/broken_contract.h"
#include "modules/tamberlo/object_extras.h"
#include "modules/tamberlo/tests/library_fixture.h"

namespace plenwick::tamberlo {
namespace {

using testing::Library;

// The easing push uses, written out to compute values in mid-phase: a third of the way in, 1 -
// (2/3)^4 is about 0.802.
double outQuart(double p) { return 1 - std::pow(1 - p, 4); }

// Records the "completed" touches an object's handler receives.
struct Completions {
  std::vector<eng::Phase> phases;
  std::vector<eng::DisplayObject*> targets;
  std::vector<double> times;
  std::vector<std::optional<bool>> lockedOnDelivery;
};

// The listener holds references to `log` and `runtime`, so both must outlive the last step that
// can deliver a touch. Position is expected to be 0 because the completion is built by the timer
// with only a phase and a target.
void listen(eng::DisplayObject& o, Completions& log, const eng::Runtime& runtime) {
  o.addTouchListener([&log, &runtime](eng::TouchEvent& e) {
    if (e.phase != eng::Phase::Completed) return false;
    log.phases.push_back(e.phase);
    log.targets.push_back(e.target);
    log.times.push_back(runtime.now());
    log.lockedOnDelivery.push_back(lockFlag(*e.target));
    EXPECT_DOUBLE_EQ(e.x, 0);
    EXPECT_DOUBLE_EQ(e.y, 0);
    return true;
  });
}

class PushTest : public ::testing::Test {
 protected:
  Library env;
  // Refers into `env`, which therefore has to be declared first.
  Display& d = env.lib.display();
};

TEST_F(PushTest, DefaultPressDipsToNinetyPercentAndSpringsBack) {
  auto button = d.newRect(nullptr, 100, 100, 120, 40);
  env.lib.push(button);
  // Both are set inside push itself, before any frame runs. The rectangle is its own hue object,
  // which is why it gets locked.
  EXPECT_TRUE(button->hueEffect);
  EXPECT_EQ(lockFlag(*button), std::optional<bool>(true));

  struct Checkpoint {
    double ms, scale, hue;
  };
  // With 150 ms per phase, 50 ms is a third of the dip and 200 ms a third of the release. The hue
  // peaks at 10 × 0.9 = 9. The times must fall on whole frames, because advanceTo stops at the
  // first frame at or past them and a later one would miss the tolerance.
  const Checkpoint timeline[] = {
      {50, 1 - 0.1 * outQuart(1.0 / 3), 9 * outQuart(1.0 / 3)},
      {150, 0.9, 9},
      {200, 0.9 + 0.1 * outQuart(1.0 / 3), 9 - 9 * outQuart(1.0 / 3)},
      {300, 1, 0},
      {400, 1, 0},  // nothing follows the release
  };
  for (const Checkpoint& c : timeline) {
    SCOPED_TRACE(c.ms);
    env.advanceTo(c.ms);
    EXPECT_NEAR(button->xScale, c.scale, 1e-9);
    EXPECT_NEAR(button->yScale, c.scale, 1e-9);
    EXPECT_NEAR(button->hueAngle, c.hue, 1e-9);
  }
}

TEST_F(PushTest, CustomParamsScaleTimingAndMirror) {
  auto button = d.newImageRect(nullptr, "images/button.png", 120, 40);
  button->xScale = 2;
  button->yScale = 1.5;
  Completions log;
  listen(*button, log, env.runtime);
  PushParams params;
  params.delay = 50;
  params.time = 100;
  params.range = 0.2;
  params.side = -1;
  env.lib.push(button, params);

  struct Checkpoint {
    double ms, xScale, yScale, hue;
  };
  // The dip runs from 50 to 150 ms and the release from 200 to 300. `side` multiplies the x scale
  // in both phases, so a resting 2 ends at -2, and the completion at 200 ms arrives while the
  // button is still fully dipped.
  const Checkpoint timeline[] = {
      {50, 2, 1.5, 0},        // the delay holds the press back
      {150, -1.6, 1.2, 8},    // 0.8 × side × rest, hue 10 × 0.8
      {200, -1.6, 1.2, 8},    // the release waits its own delay
      {300, -2, 1.5, 0},
  };
  for (const Checkpoint& c : timeline) {
    SCOPED_TRACE(c.ms);
    env.advanceTo(c.ms);
    EXPECT_NEAR(button->xScale, c.xScale, 1e-9);
    EXPECT_NEAR(button->yScale, c.yScale, 1e-9);
    EXPECT_NEAR(button->hueAngle, c.hue, 1e-9);
  }
  // 2 × time, without the delay
  EXPECT_EQ(log.times, std::vector<double>{200});
}

TEST_F(PushTest, ReturnsTheFirstScaleTween) {
  auto button = d.newRect(nullptr, 0, 0, 10, 10);
  eng::TweenHandle first = env.lib.push(button);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->target(), button.get());
  EXPECT_EQ(first->params().easing, eng::Easing::OutQuart);
  // Hue and scale tweens share this target, so only the properties tell which one was returned.
  EXPECT_EQ(first->targets(), (eng::TweenTargets{{eng::Prop::XScale, 0.9}, {eng::Prop::YScale, 0.9}}));
}

TEST_F(PushTest, CompletedArrivesAt300msUnlocked) {
  auto button = d.newRect(nullptr, 0, 0, 10, 10);
  Completions log;
  listen(*button, log, env.runtime);
  env.lib.push(button);
  env.advanceTo(283);  // the last frame before 300 ms
  EXPECT_TRUE(log.phases.empty());
  env.advanceTo(300);
  EXPECT_EQ(log.phases, std::vector<eng::Phase>{eng::Phase::Completed});
  EXPECT_EQ(log.targets, std::vector<eng::DisplayObject*>{button.get()});
  // push locked the button, and the timer clears the flag before it calls the handler, so an
  // action may start a new press straight away.
  EXPECT_EQ(log.lockedOnDelivery, std::vector<std::optional<bool>>{false});
}

TEST_F(PushTest, SecondTapDuringTheAnimationIsIgnored) {
  auto button = d.newRect(nullptr, 100, 100, 120, 40);
  std::vector<double> actions;
  button->addTouchListener([&](eng::TouchEvent& e) {
    if (e.phase == eng::Phase::Ended && isUnlocked(*e.target)) {
      // The handler locks the object itself, because push sets the flag only on the hue object:
      // with a group that is the first child, and with the hue disabled nothing is locked.
      setLocked(*e.target, true);
      env.lib.push(e.target->shared_from_this());
    } else if (e.phase == eng::Phase::Completed) {
      actions.push_back(env.runtime.now());
    }
    return true;
  });
  auto tap = [&] {
    env.runtime.touch(eng::Phase::Began, 100, 100);
    env.runtime.touch(eng::Phase::Ended, 100, 100);
  };
  tap();
  env.advanceTo(100);
  tap();
  env.advanceTo(600);
  EXPECT_EQ(actions, std::vector<double>{300});
  tap();  // idle again: the next tap acts
  env.advanceTo(1000);
  // The tap at 100 ms finds the flag set and starts nothing. The one at 600 ms completes 2 × 150
  // ms later, at 900.
  EXPECT_EQ(actions, (std::vector<double>{300, 900}));
}

TEST_F(PushTest, RemovedTargetGetsNoCompletion) {
  auto button = d.newRect(nullptr, 0, 0, 10, 10);
  Completions log;
  listen(*button, log, env.runtime);
  env.lib.push(button);
  env.advanceTo(100);
  d.remove(button);
  env.advanceTo(500);
  EXPECT_TRUE(log.phases.empty());
  // `button` keeps the object alive, so the timer skips it for being removed, not for having
  // expired. The check comes before the unlock, hence the flag stays true.
  EXPECT_EQ(lockFlag(*button), std::optional<bool>(true));
}

TEST_F(PushTest, GroupWithHandlerFlashesItsImageAndIsCompleted) {
  auto group = d.newGroup();
  // Must be added before the label: the hue flash goes to the group's child 0, while the scale
  // acts on the whole group.
  auto image = d.newImageRect(group.get(), "images/button.png", 120, 40);
  d.newText(group.get(), "Play", 0, 0, {});
  Completions log;
  listen(*group, log, env.runtime);
  env.lib.push(group);

  EXPECT_TRUE(image->hueEffect);
  EXPECT_FALSE(group->hueEffect);
  env.advanceTo(150);
  EXPECT_NEAR(image->hueAngle, 9, 1e-9);
  EXPECT_NEAR(group->xScale, 0.9, 1e-9);
  env.advanceTo(300);
  EXPECT_EQ(log.targets, std::vector<eng::DisplayObject*>{group.get()});
  EXPECT_EQ(lockFlag(*image), std::optional<bool>(true));  // the child without handler stays locked
}

// Two timers with the same delay are started, one for the group and one for the child, and each
// handler sees its own object as the target.
TEST_F(PushTest, GroupAndFirstChildBothWithHandlersBothAreCompleted) {
  auto group = d.newGroup();
  auto image = d.newImageRect(group.get(), "images/button.png", 120, 40);
  Completions groupLog, imageLog;
  listen(*group, groupLog, env.runtime);
  listen(*image, imageLog, env.runtime);
  env.lib.push(group);
  env.advanceTo(300);
  EXPECT_EQ(groupLog.targets, std::vector<eng::DisplayObject*>{group.get()});
  EXPECT_EQ(imageLog.targets, std::vector<eng::DisplayObject*>{image.get()});
  EXPECT_EQ(imageLog.lockedOnDelivery, std::vector<std::optional<bool>>{false});
}

// The child's completion depends on both child and group still being there, the group's only on
// the group, so losing the image cancels just one of the two.
TEST_F(PushTest, FirstChildRemovedMeanwhileIsSkippedButTheGroupIsNot) {
  auto group = d.newGroup();
  auto image = d.newImageRect(group.get(), "images/button.png", 120, 40);
  Completions groupLog, imageLog;
  listen(*group, groupLog, env.runtime);
  listen(*image, imageLog, env.runtime);
  env.lib.push(group);
  env.advanceTo(100);
  image->removeSelf();
  env.advanceTo(400);
  EXPECT_EQ(groupLog.phases.size(), 1u);
  EXPECT_TRUE(imageLog.phases.empty());
  EXPECT_EQ(lockFlag(*image), std::optional<bool>(true));
}

TEST_F(PushTest, GroupWithoutHandlerStillCompletesItsFirstChild) {
  auto group = d.newGroup();
  auto image = d.newImageRect(group.get(), "images/button.png", 120, 40);
  Completions imageLog;
  listen(*image, imageLog, env.runtime);
  env.lib.push(group);
  env.advanceTo(300);
  EXPECT_EQ(imageLog.targets, std::vector<eng::DisplayObject*>{image.get()});
}

// Without a handler no completion is scheduled, and the unlock is part of the completion. The
// scale still returns to rest, since the tweens do not depend on it.
TEST_F(PushTest, ObjectWithoutHandlerStaysLocked) {
  auto button = d.newRect(nullptr, 0, 0, 10, 10);
  env.lib.push(button);
  env.advanceTo(1000);
  EXPECT_EQ(lockFlag(*button), std::optional<bool>(true));
  EXPECT_DOUBLE_EQ(button->xScale, 1);
}

// Without a hue object, push skips the flash and the lock together; the false seen here is the
// constructor's value. The dip is unaffected.
TEST_F(PushTest, DisabledHueLeavesFillAndLockAlone) {
  auto button = d.newRect(nullptr, 0, 0, 10, 10);
  PushParams params;
  params.disableHue = true;
  env.lib.push(button, params);
  env.advanceTo(150);
  EXPECT_FALSE(button->hueEffect);
  EXPECT_DOUBLE_EQ(button->hueAngle, 0);
  EXPECT_EQ(lockFlag(*button), std::optional<bool>(false));
  EXPECT_NEAR(button->xScale, 0.9, 1e-9);
}

TEST_F(PushTest, MissingTargetIsAnError) {
  plenwick::testing::BrokenContractThrows throws;
  try {
    env.lib.push(nullptr);
    FAIL() << "no error raised";
  } catch (const plenwick::testing::BrokenContract& e) {
    // Spelled out instead of using kPushTargetMissing, so that a change to the constant's wording
    // fails here.
    EXPECT_STREQ(e.what(), "For transitions display object is expected");
  }
}

TEST_F(PushTest, CancellingEveryTimerDropsPendingCompletions) {
  auto button = d.newRect(nullptr, 0, 0, 10, 10);
  Completions log;
  listen(*button, log, env.runtime);
  env.lib.push(button);
  env.advanceTo(100);
  // Cancels the whole registry, not one press. The unlock runs in the same timer as the touch, so
  // a cancelled completion also leaves the button locked.
  env.lib.timers().cancel();
  env.advanceTo(600);
  EXPECT_TRUE(log.phases.empty());
}

}  // namespace
}  // namespace plenwick::tamberlo
