// The batcher under the stores: calls that wait while a batch runs go together into the next one,
// each gets its own answer, and a call that fails fails alone.
#include "tools/service/batcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <atomic>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace service {
namespace {

// A batcher of one lane whose first batch is held until released, so the calls after it pile up.
struct HeldBatcher {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::mutex mutex;
  std::vector<std::vector<int>> batches;  // the calls of each batch, as run
  Batcher<int, int> batcher{1, 64, [this](const std::vector<const int*>& ins) {
                              std::vector<int> seen, outs;
                              for (const int* in : ins) seen.push_back(*in);
                              {
                                std::lock_guard lock(mutex);
                                batches.push_back(seen);
                              }
                              if (seen == std::vector{0}) released.wait();
                              for (int in : seen) {
                                if (in == 13) throw std::runtime_error("13 is refused");
                                outs.push_back(in * 10);
                              }
                              return outs;
                            }};

  // Starts call(0), which holds the lane, then the others; waits until they are all in line.
  std::vector<std::future<int>> pileUp(const std::vector<int>& others) {
    std::vector<std::future<int>> answers;
    answers.push_back(std::async(std::launch::async, [this] { return batcher.call(0); }));
    auto started = [this] {
      std::lock_guard lock(mutex);
      return !batches.empty();
    };
    while (!started()) std::this_thread::yield();
    for (int in : others) answers.push_back(std::async(std::launch::async, [this, in] { return batcher.call(in); }));
    while (batcher.waiting() < others.size()) std::this_thread::yield();
    release.set_value();
    return answers;
  }
};

TEST(Batcher, CallsThatWaitGoTogetherAndEachGetsItsOwnAnswer) {
  HeldBatcher held;
  auto answers = held.pileUp({1, 2, 3, 4});
  for (std::size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(answers[i].get(), static_cast<int>(i) * 10);
  ASSERT_EQ(held.batches.size(), 2u);
  std::vector<int> second = held.batches[1];
  std::sort(second.begin(), second.end());
  EXPECT_EQ(second, (std::vector{1, 2, 3, 4}));
}

TEST(Batcher, ACallThatFailsFailsAloneAndTheOthersAreAnswered) {
  HeldBatcher held;
  auto answers = held.pileUp({1, 13, 3});
  EXPECT_EQ(answers[0].get(), 0);
  EXPECT_EQ(answers[1].get(), 10);
  EXPECT_THROW(answers[2].get(), std::runtime_error);
  EXPECT_EQ(answers[3].get(), 30);
  // the batch of three failed and ran again one call at a time
  EXPECT_EQ(held.batches.size(), 2u + 3u);
}

// The caller goes on at once: the answer, or the failure's text, comes to its function from a
// lane, and a batcher that stops first answers every call still in line.
TEST(Batcher, ACallerDoesNotWaitAndEveryCallIsAnswered) {
  std::promise<plenwick::Result<int>> zero, refused;
  std::atomic<int> later = 0;
  {
    HeldBatcher held;
    held.batcher.call(0, [&](plenwick::Result<int> r) { zero.set_value(std::move(r)); });  // holds the lane
    auto zeroAnswer = zero.get_future();
    EXPECT_EQ(zeroAnswer.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    held.batcher.call(13, [&](plenwick::Result<int> r) { refused.set_value(std::move(r)); });
    for (int in = 1; in <= 5; ++in) {
      held.batcher.call(in, [&, in](plenwick::Result<int> r) { later += r.ok() && r.value() == in * 10; });
    }
    held.release.set_value();
    EXPECT_EQ(zeroAnswer.get().value(), 0);
  }  // stops here, with calls perhaps still in line
  plenwick::Result<int> r = refused.get_future().get();
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "13 is refused");
  EXPECT_EQ(later, 5);
}

TEST(Batcher, NoMoreBatchesRunAtOnceThanItHasLanes) {
  constexpr int lanes = 3;
  std::atomic<int> running = 0, most = 0;
  Batcher<int, int> batcher(lanes, 4, [&](const std::vector<const int*>& ins) {
    int now = ++running;
    for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
    }
    std::this_thread::yield();
    --running;
    return std::vector<int>(ins.size(), 1);
  });
  std::vector<std::thread> callers;
  std::atomic<int> answered = 0;
  for (int t = 0; t < 16; ++t) {
    callers.emplace_back([&] {
      for (int i = 0; i < 50; ++i) answered += batcher.call(i);
    });
  }
  for (auto& c : callers) c.join();
  EXPECT_EQ(answered, 16 * 50);
  EXPECT_LE(most, lanes);
}

}  // namespace
}  // namespace service
