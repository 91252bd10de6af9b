#pragma once
// Freecell Solver beside ours on the classic 8-column layouts; skipped with a message when
// Freecell Solver is not installed.
#include <cstddef>

namespace plenwick::bench {

void compareWithFcSolve(int deals, std::size_t cap);

}  // namespace plenwick::bench
