// The solver's figures (not a test): our own deals of seeds 1..N at 8, 7, 6 and 5 columns, the
// winnable-deal finder at 5 columns, and, when Freecell Solver is installed, both solvers on the
// classic 8-column layouts that its make-microsoft-freecell-board prints.
//   build/bench/plenwick_solver_bench [--deals N] [--cap N] [--own-only] [--classic N]
// (--own-only: our deals alone, with the seeds left unknown; --classic N: only the comparison,
// on the classic layouts 1..N)
// Times are wall-clock per deal on one thread; "budget%" is the share of the target.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "bench/fc_solve_compare.h"
#include "solver/solver.h"
#include "solver/winnable_deal.h"

namespace {

using namespace plenwick;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The figure is the process's high-water mark and never falls, so a reading taken after one group
// of deals also covers every group before it. Linux gives it in kilobytes, which the callers
// divide by 1024 for MB.
long peakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Gathers the results of one column count. Each deal adds one time whatever its verdict, so
// searches that end unknown weigh on the percentiles too.
struct Tally {
  int won = 0, lost = 0, unknown = 0;
  std::vector<double> ms;
  std::vector<int> unknownSeeds;
  std::size_t maxSearchBytes = 0;

  void add(int seed, const solver::SolveResult& result, double time) {
    won += result.verdict == solver::Verdict::winnable;
    lost += result.verdict == solver::Verdict::notWinnable;
    unknown += result.verdict == solver::Verdict::unknown;
    if (result.verdict == solver::Verdict::unknown) unknownSeeds.push_back(seed);
    ms.push_back(time);
    maxSearchBytes = std::max(maxSearchBytes, result.effort.memoryBytes);
  }
};

// Takes the times by value, so sorting leaves the caller's list in seed order. The list must hold
// at least one time; a target of 0 leaves out its budget share.
void printTimes(const std::string& label, std::vector<double> ms, double targetMedian, double targetP99) {
  std::sort(ms.begin(), ms.end());
  // Picks a sorted entry without interpolating: for 1000 times, q = 0.5 reads index 500. The min
  // keeps the index inside the list should q reach 1.
  const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))]; };
  std::printf("  %-28s median %8.3f ms  p90 %8.3f  p99 %8.3f  max %8.3f", label.c_str(), at(0.5), at(0.9),
              at(0.99), ms.back());
  if (targetMedian > 0) std::printf("  budget%% median %.0f%%", 100 * at(0.5) / targetMedian);
  if (targetP99 > 0) std::printf("  p99 %.0f%%", 100 * at(0.99) / targetP99);
  std::printf("\n");
}

void ownDeals(int deals, std::size_t cap) {
  std::printf("Own deals, seeds 1..%d, cap %zu positions\n", deals, cap);
  for (int columns : {8, 7, 6, 5}) {
    Tally tally;
    for (int seed = 1; seed <= deals; ++seed) {
      // The table is dealt before the clock starts, so the time covers the search alone.
      const solver::Position position{solver::dealtTable(static_cast<std::uint32_t>(seed), columns), columns, false};
      const auto start = Clock::now();
      const solver::SolveResult result = solver::solve(position, {.maxStates = cap});
      tally.add(seed, result, since(start));
    }
    std::printf(" %d columns: won %.1f%%  proved lost %.1f%%  unknown %.1f%%  (search memory max %.1f MB, peak RSS %ld MB)\n",
                columns, 100.0 * tally.won / deals, 100.0 * tally.lost / deals, 100.0 * tally.unknown / deals,
                tally.maxSearchBytes / 1e6, peakRssKb() / 1024);
    // Only 8 columns have targets, a median of 1 ms and a p99 of 20 ms; a median of 0.5 ms prints
    // as 50%.
    printTimes("time per deal", tally.ms, columns == 8 ? 1.0 : 0, columns == 8 ? 20.0 : 0);
    if (!tally.unknownSeeds.empty()) {
      std::printf("  unknown seeds:");
      for (int seed : tally.unknownSeeds) std::printf(" %d", seed);
      std::printf("\n");
    }
  }
}

void winnableFinder(int deals) {
  std::printf("Winnable-deal finder, 5 columns, seeds 1..%d\n", deals);
  std::vector<double> ms;
  int found = 0, shuffles = 0, mostShuffles = 0;
  for (int seed = 1; seed <= deals; ++seed) {
    // The generator that shuffled the deck is then handed to the finder, so the seed fixes the
    // starting order. The first shuffle is left out of the time.
    model::DealRandom random(static_cast<std::uint32_t>(seed));
    model::Table table;
    model::shuffleDeck(table.deckOrder(), random);
    const auto start = Clock::now();
    const solver::WinnableDeal deal = solver::findWinnableDeal(table.deckOrder(), random, 5, false);
    ms.push_back(since(start));
    found += deal.won;
    shuffles += deal.shuffles;
    mostShuffles = std::max(mostShuffles, deal.shuffles);
  }
  std::printf(" found %d of %d; reshuffles per deal: mean %.1f, max %d\n", found, deals,
              static_cast<double>(shuffles) / deals, mostShuffles);
  printTimes("time to a won deal", ms, 0, 100.0);
}

}  // namespace

int main(int argc, char** argv) {
  int deals = 1000, classic = -1;
  std::size_t cap = solver::SolveLimits{}.maxStates;
  bool ownOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--own-only") ownOnly = true;
    // The flags below need a value, so they are ignored as the last argument. The value itself is
    // not skipped: the next pass reads it as a flag and matches nothing.
    if (i + 1 >= argc) continue;
    // atoi gives 0 for text that is no number; raising it to 1 keeps the divisions by the deal
    // count and the percentiles valid.
    if (flag == "--deals") deals = std::max(1, std::atoi(argv[i + 1]));
    if (flag == "--classic") classic = std::max(1, std::atoi(argv[i + 1]));
    if (flag == "--cap") cap = static_cast<std::size_t>(std::max(1, std::atoi(argv[i + 1])));
  }
  // A negative count means --classic was not given, since a parsed one is at least 1.
  if (classic < 0) {
    ownDeals(deals, cap);
    if (ownOnly) return 0;
    winnableFinder(deals);
  }
  // Without --classic, the comparison uses the same count as our own deals.
  bench::compareWithFcSolve(classic > 0 ? classic : deals, cap);
  std::printf("peak RSS of the run: %ld MB\n", peakRssKb() / 1024);
  return 0;
}
