#pragma once
// Which foundation the victory takes the next flying card from.
#include <array>
#include <optional>

#include "model/pile.h"

namespace plenwick::model {

// The foundation (1..4) holding the most cards, the lowest-numbered on a tie; nothing when all
// four are empty. `heights` are the card counts of foundations 1..4.
std::optional<int> foundationToDrop(const std::array<int, kFoundationCount>& heights);

}  // namespace plenwick::model
