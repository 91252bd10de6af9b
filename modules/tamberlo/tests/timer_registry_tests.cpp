/*
 * Checks that the registry records started timers in start order and that its three cancel forms
 * differ in what they stop and what they forget. The tests start timers through the fixture's
 * helper, move the clock with advanceTo, then compare the firing counts and the recorded handles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "modules/tamberlo/tests/library_fixture.h"

namespace plenwick::tamberlo {
namespace {

using testing::Library;

class TimerRegistryTest : public ::testing::Test {
 protected:
  // Starts a timer that counts its firings under `name`.
  eng::TimerHandle start(const std::string& name, double ms, int iterations = 1, std::string tag = {}) {
    // `name` is captured by copy because the callback runs long after this call has returned.
    return timers.performWithDelay(ms, [this, name](const eng::TimerEvent&) { ++fired[name]; }, iterations,
                                   std::move(tag));
  }
  Library env;
  TimerRegistry& timers = env.lib.timers();
  // operator[] creates a missing count as 0, so a timer that never fired can be compared with 0
  // directly.
  std::map<std::string, int> fired;
};

TEST_F(TimerRegistryTest, RecordsEveryStartedTimer) {
  auto a = start("a", 100);
  auto b = start("b", 50, 0, "clock");
  EXPECT_EQ(timers.recorded(), (std::vector<eng::TimerHandle>{a, b}));
  env.advanceTo(200);
  EXPECT_EQ(fired["a"], 1);
  // Zero iterations means repeat without end: firings at 50, 100, 150 and 200, the one due exactly
  // at the end included.
  EXPECT_EQ(fired["b"], 4);
}

TEST_F(TimerRegistryTest, CancelWithoutArgumentStopsEverythingIncludingRepeatingTimers) {
  start("once", 100);
  start("repeating", 50, 0);
  start("counted", 30, 5, "deal");
  env.advanceTo(60);
  timers.cancel();
  EXPECT_TRUE(timers.recorded().empty());
  // By 60 ms "counted" had fired at 30 and 60 and "repeating" at 50; the long run after the cancel
  // would raise these counts if a timer had survived.
  env.advanceTo(2000);
  EXPECT_EQ(fired["once"], 0);
  EXPECT_EQ(fired["repeating"], 1);
  EXPECT_EQ(fired["counted"], 2);
  EXPECT_EQ(env.runtime.timers().activeCount(), 0u);
}

TEST_F(TimerRegistryTest, CancelByTagStopsThatTagAndPrunesExpiredTimers) {
  auto expired = start("expired", 10);
  auto tagged = start("tagged", 100, 1, "save");
  auto taggedRepeating = start("taggedRepeating", 40, 0, "save");
  auto other = start("other", 100, 1, "clock");
  auto untagged = start("untagged", 100);
  env.advanceTo(50);
  ASSERT_TRUE(expired->expired());

  timers.cancel("save");
  EXPECT_EQ(timers.recorded(), (std::vector<eng::TimerHandle>{other, untagged}));
  env.advanceTo(500);
  EXPECT_EQ(fired["tagged"], 0);
  EXPECT_EQ(fired["taggedRepeating"], 1);
  EXPECT_EQ(fired["other"], 1);
  EXPECT_EQ(fired["untagged"], 1);
}

TEST_F(TimerRegistryTest, CancelByHandleStopsOneTimerAndKeepsItRecorded) {
  auto a = start("a", 100);
  auto b = start("b", 100);
  timers.cancel(a);
  EXPECT_EQ(timers.recorded(), (std::vector<eng::TimerHandle>{a, b}));
  timers.cancel("unrelated");  // a was cancelled, not expired: it stays until a full cancel
  EXPECT_EQ(timers.recorded(), (std::vector<eng::TimerHandle>{a, b}));
  env.advanceTo(200);
  EXPECT_EQ(fired["a"], 0);
  EXPECT_EQ(fired["b"], 1);
  timers.cancel(eng::TimerHandle{});  // no handle: nothing happens
  EXPECT_EQ(timers.recorded().size(), 2u);
}

TEST_F(TimerRegistryTest, FiredOneShotTimersAreForgottenWhileLiveOnesStayRecorded) {
  auto repeating = start("repeating", 50, 0);
  auto cancelled = start("cancelled", 100);
  timers.cancel(cancelled);
  for (int i = 0; i < 4000; ++i) {
    start("once", 10);
    // 20 ms outlasts the 10 ms delay, so each one-shot has expired before the next one starts.
    env.advanceTo(env.runtime.now() + 20);
  }
  auto pending = start("pending", 100);
  EXPECT_EQ(fired["once"], 4000);
  // A prune here leaves only a few handles, so the next one again comes at 64 and the list stays
  // far below the thousands started.
  EXPECT_LT(timers.recorded().size(), 100u);
  for (const auto& t : {repeating, cancelled, pending})
    EXPECT_NE(std::find(timers.recorded().begin(), timers.recorded().end(), t), timers.recorded().end());
}

}  // namespace
}  // namespace plenwick::tamberlo
