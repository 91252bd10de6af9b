/*
 * Runs solver questions on one worker thread. check and findDeal pack their arguments into a
 * closure, submit puts it in the single waiting slot, and run takes it out, works with the mutex
 * released and queues the answer for poll. The mutex guards the slot, the queue and the plain
 * flags; the atomics let a running job see a cancel without locking.
 */
#include "solver/background_solver.h"

namespace plenwick::solver {

BackgroundSolver::BackgroundSolver() : worker_([this] { run(); }) {}

BackgroundSolver::~BackgroundSolver() {
  {
    // Set under the mutex so that the worker cannot miss it between testing its wait condition and
    // falling asleep. The lock must be released before join, as run takes it again after its job.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    waiting_.reset();
    cancelRunning_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

std::uint64_t BackgroundSolver::check(Position position, SolveLimits limits) {
  return submit([position = std::move(position), limits](const std::atomic<bool>& cancel) {
    SolveLimits withCancel = limits;
    withCancel.cancel = &cancel;
    BackgroundAnswer answer;
    answer.result = solve(position, withCancel);
    return answer;
  });
}

std::uint64_t BackgroundSolver::findDeal(std::vector<int> deck, model::DealRandom random, int columns,
                                         bool unlimitedMove, DealSearchLimits limits) {
  return submit([deck = std::move(deck), random, columns, unlimitedMove, limits](const std::atomic<bool>& cancel) mutable {
    DealSearchLimits withCancel = limits;
    withCancel.perDeal.cancel = &cancel;
    BackgroundAnswer answer;
    answer.isDealSearch = true;
    answer.deal = findWinnableDeal(deck, random, columns, unlimitedMove, withCancel);
    answer.result = answer.deal.solution;
    answer.random = random;
    return answer;
  });
}

std::uint64_t BackgroundSolver::submit(Work work) {
  std::uint64_t ticket = 0;
  {
    std::lock_guard lock(mutex_);
    ticket = ++lastTicket_;
    waiting_ = Job{ticket, std::move(work)};
    if (running_) cancelRunning_ = true;
    busy_ = true;
  }
  wake_.notify_one();
  return ticket;
}

void BackgroundSolver::cancel() {
  std::lock_guard lock(mutex_);
  waiting_.reset();
  answers_.clear();
  if (running_) cancelRunning_ = true;
  // A cancelled job still counts as busy until it returns.
  busy_ = running_;
}

std::optional<BackgroundAnswer> BackgroundSolver::poll() {
  std::unique_lock lock(mutex_, std::try_to_lock);
  // A worker that is no longer busy holds the lock only on its way back to sleep, its answer
  // handed in: that short moment is waited for, so that the answer is never a frame late.
  if (!lock.owns_lock() && !busy_) lock.lock();
  if (!lock.owns_lock() || answers_.empty()) return std::nullopt;
  BackgroundAnswer answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

void BackgroundSolver::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || waiting_.has_value(); });
    if (stopping_) return;
    Job job = std::move(*waiting_);
    waiting_.reset();
    running_ = true;
    // Cleared under the lock that covers running_, so a cancel aimed at this job can only come
    // later and is not wiped out.
    cancelRunning_ = false;
    lock.unlock();
    BackgroundAnswer answer = job.work(cancelRunning_);
    answer.ticket = job.ticket;
    lock.lock();
    running_ = false;
    // Tested under the lock, so a job that finished just as it was cancelled is dropped too.
    if (!cancelRunning_ && !stopping_) answers_.push_back(std::move(answer));
    busy_ = waiting_.has_value();
  }
}

}  // namespace plenwick::solver
