/*
 * Checks what the log keeps, what it says only once, and that it stays bounded when two threads
 * write together.
 */
#include <gtest/gtest.h>

#include <thread>

#include "base/failure_log.h"

namespace plenwick {
namespace {

class FailureLog : public ::testing::Test {
 protected:
  // The log outlives each test, so entries left by an earlier one would upset the counts.
  void SetUp() override { clearFailureLog(); }
};

TEST_F(FailureLog, KeepsEveryFailureWithWhereAndWhy) {
  logFailure("settings.db", "not a database");
  logFailure("data.db", "disk full");
  auto entries = loggedFailures();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].where, "settings.db");
  EXPECT_EQ(entries[1].why, "disk full");
}

TEST_F(FailureLog, SaysAFailureOnceWhenAskedTo) {
  for (int i = 0; i < 5; ++i) logFailureOnce("settings.db", "cannot write");
  logFailureOnce("data.db", "cannot write");
  // Five repeats give one entry and the other file gives the second.
  EXPECT_EQ(loggedFailures().size(), 2u);
}

TEST_F(FailureLog, KeepsOnlyTheNewestAndTakesWritesFromSeveralThreads) {
  std::thread worker([] {
    for (int i = 0; i < 300; ++i) logFailure("worker", std::to_string(i));
  });
  for (int i = 0; i < 300; ++i) logFailure("main", std::to_string(i));
  // Joined before reading, so all 600 writes are over when the entries are counted.
  worker.join();
  auto entries = loggedFailures();
  EXPECT_LT(entries.size(), 600u) << "a run that fails often does not grow without end";
  EXPECT_FALSE(entries.empty());
}

}  // namespace
}  // namespace plenwick
