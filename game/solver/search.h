#pragma once
// The best-first search over canonical board states.
#include <vector>

#include "game/solver/board.h"
#include "game/solver/solver.h"

namespace plenwick::solver::detail {

struct SearchOutcome {
  Verdict verdict = Verdict::unknown;
  // For a win: the moves from the root, each followed by the safe moves home (not listed),
  // ending on a won or sorted board.
  std::vector<StoredMove> path;
  SolveEffort effort;
  bool cancelled = false;
};

// How promising a board is; lower is nearer the win.
int estimate(const Board& board);

// `root` must have had its safe moves home played already. The quick depth-first scan runs
// first with three quarters of the cap; if it neither wins nor runs dry, the best-first search
// goes on with what is left of the cap.
SearchOutcome search(const Board& root, const SolveLimits& limits);

// The depth-first scan alone, storing at most `budget` positions.
SearchOutcome depthFirst(const Board& root, std::size_t budget, const SolveLimits& limits);

}  // namespace plenwick::solver::detail
