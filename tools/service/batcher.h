#pragma once
// Runs calls of one kind together on a few threads of its own (its lanes): a lane that comes
// free takes every call waiting at that moment and runs them as one batch. While the store
// keeps up a call runs alone and at once; under load one round trip or one transaction serves
// many calls, taken in the order they came. The caller does not wait: each call's answer goes to
// its own function, on the lane's thread (call(in) without one waits for it). A batch that fails
// is run again one call at a time, so one bad call fails alone.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/result.h"

namespace service {

template <class In, class Out>
class Batcher {
 public:
  // One Out for each In, in the same order; a failure throws.
  using Run = std::function<std::vector<Out>(const std::vector<const In*>&)>;
  // A call's answer, or the text of the exception its run threw; runs on a lane and must not throw.
  using Done = std::function<void(plenwick::Result<Out>)>;

  Batcher(int lanes, std::size_t maxBatch, Run run)
      : maxBatch_(maxBatch < 1 ? 1 : maxBatch), run_(std::move(run)) {
    for (int i = 0; i < (lanes < 1 ? 1 : lanes); ++i) lanes_.emplace_back([this] { serve(); });
  }
  // Answers every call already made, then stops its lanes.
  ~Batcher() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& lane : lanes_) lane.join();
  }
  Batcher(const Batcher&) = delete;
  Batcher& operator=(const Batcher&) = delete;

  // Calls in line, not yet taken by a batch.
  std::size_t waiting() {
    std::lock_guard lock(mutex_);
    return waiting_.size();
  }

  void call(In in, Done done) {
    {
      std::lock_guard lock(mutex_);
      waiting_.push_back({std::move(in), std::move(done)});
    }
    wake_.notify_one();
  }

  // The same, waited for; a failure throws Error with the run's text.
  template <class Error = std::runtime_error>
  Out call(In in) {
    std::promise<plenwick::Result<Out>> answer;
    auto future = answer.get_future();
    call(std::move(in), [&answer](plenwick::Result<Out> r) { answer.set_value(std::move(r)); });
    plenwick::Result<Out> r = future.get();
    if (!r.ok()) throw Error(r.error());
    return std::move(r).value();
  }

 private:
  struct Call {
    In in;
    Done done;
  };

  void serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      if (waiting_.empty()) return;  // stopping, and every call answered
      std::vector<Call> batch;
      while (!waiting_.empty() && batch.size() < maxBatch_) {
        batch.push_back(std::move(waiting_.front()));
        waiting_.pop_front();
      }
      lock.unlock();
      if (!runTogether(batch)) {
        for (Call& c : batch) runTogether(std::span<Call>(&c, 1));
      }
      lock.lock();
    }
  }

  // Answers every call of the batch; false when a batch of several failed (none was answered).
  bool runTogether(std::span<Call> batch) {
    std::vector<const In*> ins;
    for (const Call& c : batch) ins.push_back(&c.in);
    std::vector<Out> outs;
    try {
      outs = run_(ins);
      if (outs.size() != batch.size()) throw std::logic_error("a batch answered a different number of calls");
    } catch (const std::exception& e) {
      if (batch.size() > 1) return false;
      batch[0].done(plenwick::Result<Out>::failure(e.what()));
      return true;
    } catch (...) {
      if (batch.size() > 1) return false;
      batch[0].done(plenwick::Result<Out>::failure("a failure of no known kind"));
      return true;
    }
    for (std::size_t i = 0; i < batch.size(); ++i) batch[i].done(plenwick::Result<Out>::success(std::move(outs[i])));
    return true;
  }

  const std::size_t maxBatch_;
  const Run run_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Call> waiting_;
  bool stopping_ = false;
  std::vector<std::thread> lanes_;  // last: they start once the rest is made
};

}  // namespace service
