/*
 * Gives pile kinds their text, decides which pile references exist, and converts between suits and
 * foundation slots.
 */
#include "model/pile.h"

namespace plenwick::model {

std::string_view positionText(PileKind kind) {
  switch (kind) {
    case PileKind::stack: return "stack";
    case PileKind::stash: return "stash";
    case PileKind::deck: return "deck";
    case PileKind::deckout: return "deckout";
  }
  return "deck";
}

// Table asserts this check before subtracting 1 from a stack or stash index, so index 0 must fail
// for those two kinds.
bool isValidPile(const PileRef& ref) {
  switch (ref.kind) {
    case PileKind::stack: return ref.index >= 1 && ref.index <= kColumnCount;
    case PileKind::stash: return ref.index >= 1 && ref.index <= kStashSlotCount;
    case PileKind::deck:
    case PileKind::deckout: return ref.index == 0;
  }
  return false;
}

// Suits run hearts 1 .. spades 4 while the foundations run spades 1 .. hearts 4.
int foundationSlotOfSuit(int lair) { return 5 - lair; }
int suitOfFoundationSlot(int slot) { return 5 - slot; }

}  // namespace plenwick::model
