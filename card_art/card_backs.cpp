/*
 * Maps the stored number to a sequence name by range, calling `random` only when neither range
 * matches, as for 68.
 */
#include "card_art/card_backs.h"

#include "card_art/card_sequences.h"

namespace plenwick::art {

std::string backSequenceName(std::int64_t back, const RandomInt& random) {
  if (back >= 1 && back <= kBackDesignCount) return "back" + std::to_string(back);
  if (back > 100 && back <= 100 + kRareCount) return "rare" + std::to_string(back - 100);
  return "back" + std::to_string(random(1, kBackDesignCount));
}

}  // namespace plenwick::art
