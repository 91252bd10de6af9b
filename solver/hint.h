#pragma once
// The next move to show a player who asks for a hint.
#include <optional>

#include "solver/solver.h"

namespace plenwick::solver {

struct Hint {
  Verdict verdict = Verdict::unknown;
  // The first move of a win; nothing when the position is lost, unknown or already won.
  std::optional<SolverMove> move;
  SolveEffort effort;
};

Hint nextHint(const Position& position, const SolveLimits& limits = {});

}  // namespace plenwick::solver
