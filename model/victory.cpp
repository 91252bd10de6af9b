/*
 * Runs once over the heights; starting at 0 and comparing strictly skips empty foundations, so {0,
 * 7, 7, 2} gives 2.
 */
#include "model/victory.h"

namespace plenwick::model {

std::optional<int> foundationToDrop(const std::array<int, 4>& heights) {
  std::optional<int> chosen;
  int most = 0;
  for (int slot = 1; slot <= 4; ++slot) {
    const int height = heights[static_cast<std::size_t>(slot - 1)];
    if (height > most) {
      most = height;
      chosen = slot;
    }
  }
  return chosen;
}

}  // namespace plenwick::model
