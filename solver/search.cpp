#include "solver/search.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "solver/best_first.h"
#include "solver/depth_first.h"

namespace plenwick::solver::detail {

namespace {

// The depth-first scan runs alone for this many positions: most deals fall to it within a
// few hundred, and a small lost one runs dry.
constexpr std::size_t kFirstTurn = 300;
// Then the best-first search and the scan take turns with the rest of the cap, the best-first
// search for this many new positions, the scan for an eighth of it (a larger share for the
// scan left more of our own deals undecided at the cap: the best-first search decides most
// hard deals, losses too, by running dry).
constexpr std::size_t kDeepSlice = 4096;
// Until kRaceEnd positions are stored, kRacers more scans race beside them, each trying its
// moves in a slightly shuffled order (a random amount below kRaceSpread added to each move's
// worth), all scans in turns of kRaceSlice positions: a deal that is slow under one order is
// mostly quick under another. Then the racers stop and give their memory back: a proof of a
// loss needs one scan or search that runs dry, and the racers would only share the cap with
// it (a longer race left more of our own deals undecided at the cap).
constexpr int kRacers = 6;
constexpr std::size_t kRaceSlice = 250;
constexpr int kRaceSpread = 120;
constexpr std::size_t kRaceEnd = 8000;

SearchOutcome outcomeOf(const DepthFirst& scan, Verdict verdict) {
  SearchOutcome outcome;
  outcome.verdict = verdict;
  if (verdict == Verdict::winnable) outcome.path = scan.path();
  outcome.cancelled = scan.cancelled();
  outcome.effort.statesStored = scan.stored();
  outcome.effort.statesExpanded = scan.expanded();
  outcome.effort.memoryBytes = scan.memoryBytes();
  return outcome;
}

// The deal is hard: the best-first search, slower but surer, takes turns with the scans; any
// may win, or prove the loss by running dry.
class HardDeal {
 public:
  HardDeal(DepthFirst& first, bool firstDone, const Board& root, const SolveLimits& limits)
      : limits_(limits), first_(first), best_(root, limits) {
    scanMemory_ = first.memoryBytes();
    if (firstDone) first.releaseMemory();
    if (!firstDone) scans_.push_back(&first);
    for (int i = 0; i < kRacers && kRaceEnd > 0; ++i) {
      racers_.push_back(std::make_unique<DepthFirst>(root, limits, static_cast<std::uint64_t>(i + 1), kRaceSpread));
      scans_.push_back(racers_.back().get());
    }
  }

  SearchOutcome run() {
    std::optional<Verdict> verdict;
    while (!verdict && stored() < limits_.maxStates) {
      if (stored() >= kRaceEnd) endRace();
      verdict = runScans();
      if (!verdict && stored() < limits_.maxStates) {
        verdict = best_.run(best_.stored() + kDeepSlice, best_.stored() + limits_.maxStates - stored());
      }
    }
    SearchOutcome outcome = best_.finish(winner_ ? Verdict::unknown : verdict.value_or(Verdict::unknown));
    if (winner_) {
      outcome.verdict = *verdict;
      outcome.path = winner_->path();
    }
    outcome.effort.statesStored = stored();
    outcome.effort.statesExpanded += first_.expanded();
    for (const auto& racer : racers_) outcome.effort.statesExpanded += racer->expanded();
    outcome.effort.memoryBytes += scanMemory_;
    outcome.cancelled = outcome.cancelled || first_.cancelled() || (winner_ && winner_->cancelled());
    return outcome;
  }

 private:
  // Every scan's positions, those given back too; the root counts once.
  std::size_t stored() const {
    std::size_t count = first_.stored() + best_.stored() - 1;
    for (const auto& racer : racers_) count += racer->stored() - 1;
    return count;
  }

  // A turn for each scan still running; the verdict when one ends the search.
  std::optional<Verdict> runScans() {
    const bool racing = !racers_.empty() && stored() < kRaceEnd;
    for (std::size_t i = 0; i < scans_.size();) {
      DepthFirst* scan = scans_[i];
      const std::size_t slice = racing ? kRaceSlice : kDeepSlice / 8;
      const std::optional<Verdict> verdict = scan->run(scan->stored() + std::min(slice, limits_.maxStates - stored()));
      std::size_t memory = 0;
      for (const DepthFirst* each : scans_) memory += each->memoryBytes();
      scanMemory_ = std::max(scanMemory_, memory);
      // a scan that ran dry after cutting a line for depth proves nothing: the others go on
      if (verdict == Verdict::unknown && !scan->cancelled()) {
        scan->releaseMemory();
        scans_.erase(scans_.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      if (verdict) {
        winner_ = scan;
        return verdict;
      }
      if (stored() >= limits_.maxStates) return std::nullopt;
      ++i;
    }
    return std::nullopt;
  }

  void endRace() {
    for (const auto& racer : racers_) {
      racer->releaseMemory();
      std::erase(scans_, racer.get());
    }
  }

  const SolveLimits& limits_;
  DepthFirst& first_;
  BestFirst best_;
  std::vector<std::unique_ptr<DepthFirst>> racers_;
  std::vector<DepthFirst*> scans_;  // the scans still running, the first scan first
  DepthFirst* winner_ = nullptr;
  std::size_t scanMemory_ = 0;
};

}  // namespace

SearchOutcome search(const Board& root, const SolveLimits& limits) {
  if (root.isWon() || root.isSorted()) {
    SearchOutcome outcome;
    outcome.verdict = Verdict::winnable;
    return outcome;
  }
  DepthFirst scan(root, limits);
  const std::optional<Verdict> verdict = scan.run(std::min(kFirstTurn, limits.maxStates));
  if (verdict && (*verdict != Verdict::unknown || scan.cancelled())) return outcomeOf(scan, *verdict);
  if (scan.stored() >= limits.maxStates) return outcomeOf(scan, Verdict::unknown);
  return HardDeal(scan, verdict.has_value(), root, limits).run();
}

}  // namespace plenwick::solver::detail
