#pragma once
// Solving off the event thread: one worker thread takes one job at a time; the event thread
// hands jobs in and collects the answers by polling, and never waits for the worker. A new job
// replaces the one still waiting and cancels the one running, whose answer is then dropped:
// only the newest question is answered. Answers already given stay until polled, each with the
// ticket of its question, so the caller can tell an older answer from the newest.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "model/deal.h"
#include "solver/solver.h"
#include "solver/winnable_deal.h"

namespace plenwick::solver {

struct BackgroundAnswer {
  std::uint64_t ticket = 0;          // as returned when the job was handed in
  SolveResult result;                // of the position, or of the deal returned
  bool isDealSearch = false;         // a findDeal job, whose answer `deal` holds
  WinnableDeal deal;
  // For findDeal jobs: the random source after the last shuffle, to go on with.
  std::optional<model::DealRandom> random;
};

class BackgroundSolver {
 public:
  BackgroundSolver();
  ~BackgroundSolver();  // cancels what runs and waits for the worker to stop
  BackgroundSolver(const BackgroundSolver&) = delete;
  BackgroundSolver& operator=(const BackgroundSolver&) = delete;

  // Solves the position; returns the ticket its answer will carry.
  std::uint64_t check(Position position, SolveLimits limits = {});
  // findWinnableDeal on a copy of `random`, which the answer hands back advanced.
  std::uint64_t findDeal(std::vector<int> deck, model::DealRandom random, int columns, bool unlimitedMove,
                         DealSearchLimits limits = {});
  // Drops the waiting job, cancels the running one and forgets the answers not yet polled.
  void cancel();

  // The oldest answer not yet collected, or nothing (also while a busy worker is handing one in).
  std::optional<BackgroundAnswer> poll();
  // Whether a job is waiting or running.
  bool busy() const { return busy_.load(); }

 private:
  using Work = std::function<BackgroundAnswer(const std::atomic<bool>& cancel)>;
  struct Job {
    std::uint64_t ticket = 0;
    Work work;
  };

  std::uint64_t submit(Work work);
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Job> waiting_;
  std::deque<BackgroundAnswer> answers_;
  std::atomic<bool> cancelRunning_{false};
  std::atomic<bool> busy_{false};
  bool running_ = false;
  bool stopping_ = false;
  std::uint64_t lastTicket_ = 0;
  std::thread worker_;
};

}  // namespace plenwick::solver
