#pragma once
// The search over the positions of the board: a quick depth-first scan, then for the hard deals
// a best-first search over canonical board states beside it, and at first a race of scans.
#include <vector>

#include "solver/board.h"
#include "solver/solver.h"

namespace plenwick::solver::detail {

struct SearchOutcome {
  Verdict verdict = Verdict::unknown;
  // For a win: the moves from the root, each followed by the safe moves home (not listed),
  // ending on a won or sorted board.
  std::vector<StoredMove> path;
  SolveEffort effort;
  bool cancelled = false;
};

// `root` must have had its safe moves home played already.
SearchOutcome search(const Board& root, const SolveLimits& limits);

}  // namespace plenwick::solver::detail
