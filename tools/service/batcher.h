#pragma once
// Runs calls of one kind together: a caller that finds fewer than `lanes` batches running takes
// every call waiting at that moment (its own among them) and runs them as one batch; the others
// wait for its result. While the store keeps up, a call runs alone and at once; under load one
// round trip or one transaction serves many calls, and they are taken in the order they came.
// A batch that fails is run again one call at a time, so one bad call fails alone.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

namespace service {

template <class In, class Out>
class Batcher {
 public:
  // One Out for each In, in the same order.
  using Run = std::function<std::vector<Out>(const std::vector<const In*>&)>;

  Batcher(int lanes, std::size_t maxBatch, Run run)
      : lanes_(lanes < 1 ? 1 : lanes), maxBatch_(maxBatch < 1 ? 1 : maxBatch), run_(std::move(run)) {}

  // Calls in line, not yet taken by a batch.
  std::size_t waiting() {
    std::lock_guard lock(mutex_);
    return waiting_.size();
  }

  Out call(const In& in) {
    Call me{&in};
    std::unique_lock lock(mutex_);
    waiting_.push_back(&me);
    while (!me.done) {
      // the first in line leads the next batch once a lane is free; the rest wait for theirs
      // (a call already taken by a batch is in line no more, and may wake before it is done)
      bool laneFree = running_ < lanes_ && !waiting_.empty();
      if (laneFree && waiting_.front() == &me) {
        runOneBatch(lock);
        continue;
      }
      if (laneFree) waiting_.front()->wake.notify_one();
      me.wake.wait(lock);
    }
    if (me.error) std::rethrow_exception(me.error);
    return std::move(*me.out);
  }

 private:
  struct Call {
    const In* in;
    std::optional<Out> out;
    std::exception_ptr error;
    bool done = false;
    std::condition_variable wake;
  };

  void runOneBatch(std::unique_lock<std::mutex>& lock) {
    std::vector<Call*> batch;
    while (!waiting_.empty() && batch.size() < maxBatch_) {
      batch.push_back(waiting_.front());
      waiting_.pop_front();
    }
    ++running_;
    lock.unlock();
    if (!runTogether(batch)) {
      for (Call* c : batch) runTogether({c});
    }
    lock.lock();
    --running_;
    for (Call* c : batch) {
      c->done = true;
      c->wake.notify_one();
    }
    if (!waiting_.empty()) waiting_.front()->wake.notify_one();
  }

  // Fills every call's outcome; false when a batch of several failed (nothing was filled).
  bool runTogether(const std::vector<Call*>& batch) {
    std::vector<const In*> ins;
    for (Call* c : batch) ins.push_back(c->in);
    try {
      std::vector<Out> outs = run_(ins);
      if (outs.size() != batch.size()) throw std::logic_error("a batch answered a different number of calls");
      for (std::size_t i = 0; i < batch.size(); ++i) batch[i]->out = std::move(outs[i]);
      return true;
    } catch (...) {
      if (batch.size() > 1) return false;
      batch[0]->error = std::current_exception();
      return true;
    }
  }

  const int lanes_;
  const std::size_t maxBatch_;
  const Run run_;
  std::mutex mutex_;
  std::deque<Call*> waiting_;
  int running_ = 0;
};

}  // namespace service
