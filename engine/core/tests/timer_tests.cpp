/*
 * Checks when timers fire, how often they repeat, how they are cancelled and what happens when a
 * callback throws. Timers are registered with performWithDelay() and fire only as the test Engine
 * steps its frames, so results do not depend on real time. Callbacks write to locals that the test
 * reads after run().
 */
#include <gtest/gtest.h>

#include "engine/core/tests/fake_services.h"

namespace eng {
namespace {

TEST(Timers, FireInDueOrderAtExactFrameTimes) {
  testing::Engine e;
  std::vector<std::string> log;
  auto& t = e.rt.timers();
  // Registered first but due last, so the log shows that due time decides the order. a and b are
  // due together and keep the order of registration.
  t.performWithDelay(300, [&](const TimerEvent& ev) { log.push_back("c@" + std::to_string(int(ev.time))); });
  t.performWithDelay(100, [&](const TimerEvent& ev) { log.push_back("a@" + std::to_string(int(ev.time))); });
  t.performWithDelay(100, [&](const TimerEvent&) { log.push_back("b"); });
  for (int i = 0; i < 5; ++i) e.rt.step();  // 83 ms
  EXPECT_TRUE(log.empty());
  e.run(250);
  EXPECT_EQ(log, (std::vector<std::string>{"a@100", "b", "c@300"}));
}

TEST(Timers, RepeatingCountsAndStopsAfterItsIterations) {
  testing::Engine e;
  std::vector<int> counts;
  // The last argument is the number of iterations, and ev.count starts at 1. 1000 ms would leave
  // room for ten firings, so the list also shows that it stopped.
  auto h = e.rt.timers().performWithDelay(100, [&](const TimerEvent& ev) { counts.push_back(ev.count); }, 3);
  e.run(1000);
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(h->expired());
}

TEST(Timers, CancelByHandleTagOrAllIncludingFromACallback) {
  testing::Engine e;
  auto& t = e.rt.timers();
  int a = 0, b = 0, c = 0, forever = 0;
  auto ha = t.performWithDelay(50, [&](const TimerEvent&) { ++a; });
  t.performWithDelay(50, [&](const TimerEvent&) { ++b; }, 1, "menu");
  // Declared before the callback that captures it by reference. The callback runs in a later
  // frame, when self already holds the handle.
  TimerHandle self;
  self = t.performWithDelay(10, [&](const TimerEvent&) {
    ++c;
    t.cancel(self);
  }, 0);
  t.cancel(ha);
  t.cancelTag("menu");
  e.run(200);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  // An iteration count of 0 repeats without end, so a single firing in 200 ms shows that the
  // cancel from inside the callback worked.
  EXPECT_EQ(c, 1);
  t.performWithDelay(20, [&](const TimerEvent&) { ++forever; }, 0);
  e.run(100);
  t.cancelAll();
  int seen = forever;
  e.run(100);
  EXPECT_EQ(forever, seen);
  EXPECT_EQ(t.activeCount(), 0u);
}

TEST(Timers, AnExceptionInOneCallbackReachesTheErrorHandlerAndOthersStillRun) {
  testing::Engine e;
  std::vector<std::string> errors;
  e.rt.setErrorHandler([&](const std::string& m) {
    errors.push_back(m);
    return true;
  });
  bool other = false;
  e.rt.timers().performWithDelay(10, [](const TimerEvent&) { throw std::runtime_error("boom"); });
  // Due at the same time as the throwing timer and registered after it, so it runs only if the
  // exception stops at the first callback.
  e.rt.timers().performWithDelay(10, [&](const TimerEvent&) { other = true; });
  e.run(50);
  EXPECT_EQ(errors, std::vector<std::string>{"boom"});
  EXPECT_TRUE(other);
}

}  // namespace
}  // namespace eng
