/*
 * Runs a whole solve for one hint and keeps its first move, which a position already won lacks.
 */
#include "solver/hint.h"

namespace plenwick::solver {

Hint nextHint(const Position& position, const SolveLimits& limits) {
  const SolveResult result = solve(position, limits);
  Hint hint{result.verdict, std::nullopt, result.effort};
  if (result.verdict == Verdict::winnable && !result.moves.empty()) hint.move = result.moves.front();
  return hint;
}

}  // namespace plenwick::solver
