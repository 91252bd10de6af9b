/*
 * Decides whether a card or run may go to a given place, reading the table but never changing it.
 * For columns, countCapacity counts the free places, moveLimitFor turns them into a limit, and
 * checkValid tests the run's stackLen against it, so the caller must set that length first. Stash
 * moves go through checkValidStash, which doubleTapFoundation also uses to find a foundation.
 */
#include "model/move_rules.h"

#include <array>

namespace plenwick::model {

int columnsInPlay(long long columnsSetting) {
  return (columnsSetting >= 5 && columnsSetting <= 7) ? static_cast<int>(columnsSetting) : 8;
}

MoveCapacity countCapacity(const Table& table, int columns) {
  MoveCapacity capacity;
  for (int i = 1; i <= columns && i <= kColumnCount; ++i) {
    if (table.pile(column(i)).empty()) ++capacity.emptyColumns;
  }
  for (int slot = kFirstCell; slot <= kStashSlotCount; ++slot) {
    if (table.pile(stashSlot(slot)).empty()) ++capacity.emptyCells;
  }
  return capacity;
}

// One empty column and two empty cells select row 1, entry 2: 6 cards. Counts outside the table
// give 999, more than a whole deck, so no run exceeds it.
int moveLimitFor(const MoveCapacity& capacity) {
  // Rows: empty columns 0..2; columns: empty cells 0..4.
  static constexpr std::array<std::array<int, 5>, 3> kLimits{{
      {1, 2, 3, 4, 5},
      {2, 4, 6, 8, 10},
      {4, 8, 12, 16, 20},
  }};
  if (capacity.emptyColumns < 0 || capacity.emptyColumns > 2) return kNoMoveLimit;
  if (capacity.emptyCells < 0 || capacity.emptyCells > 4) return kNoMoveLimit;
  return kLimits[static_cast<std::size_t>(capacity.emptyColumns)]
                [static_cast<std::size_t>(capacity.emptyCells)];
}

int countAvailableMoves(const Table& table, int columns, bool unlimitedMove) {
  if (unlimitedMove) return kNoMoveLimit;
  return moveLimitFor(countCapacity(table, columns));
}

bool checkValid(const Card& card, const Card* targetTop, int moveLimit,
                const std::function<void()>& warnAvailableMoves) {
  if (card.stackLen > moveLimit) {
    if (warnAvailableMoves) warnAvailableMoves();
    return false;
  }
  // An empty column takes any run within the limit.
  if (targetTop == nullptr) return true;
  return continues(card, *targetTop);
}

bool checkValidStash(const Card& card, const Card* slotTop, int slot) {
  if (isCell(slot)) return slotTop == nullptr;
  if (!isFoundation(slot)) return false;
  if (card.lair != suitOfFoundationSlot(slot)) return false;
  if (slotTop == nullptr) return card.nominal == kAce;
  if (slotTop->lair != card.lair) return false;
  // The Ace is numbered one above the King, so the plain step of one below would not lead from Ace
  // to Two.
  if (slotTop->nominal == kAce) return card.nominal == kTwo;
  return card.nominal == slotTop->nominal + 1;
}

std::optional<int> doubleTapFoundation(const Table& table, const Card& card) {
  // Starts just below the first cell, so a double tap never parks a card in a cell.
  for (int slot = kFirstCell - 1; slot >= 1; --slot) {
    if (checkValidStash(card, table.top(stashSlot(slot)), slot)) return slot;
  }
  return std::nullopt;
}

}  // namespace plenwick::model
