/*
 * Builds a fresh description of what can be picked up, leaving the table as it is. The move limit
 * changes only a card's look, not whether it can be dragged.
 */
#include "model/pick_up.h"

namespace plenwick::model {

TablePickUp classifyPickUp(const Table& table, int columns, int moveLimit) {
  TablePickUp result;
  // Sized for all columns, so those out of play stay as empty lists and indexes match column
  // numbers less one.
  result.columns.resize(kColumnCount);
  for (int i = 1; i <= columns && i <= kColumnCount; ++i) {
    const std::vector<int>& cards = table.pile(column(i));
    auto& looks = result.columns[static_cast<std::size_t>(i - 1)];
    looks.resize(cards.size());
    bool runBroken = false;
    for (std::size_t k = cards.size(); k-- > 0;) {
      CardPickUp& pickUp = looks[k];
      pickUp.cardIndex = cards[k];
      const bool isTopCard = k + 1 == cards.size();
      if (isTopCard) {
        pickUp.canDrag = true;
        pickUp.canDoubleTap = true;
        continue;
      }
      // Once broken, the run stays broken for the cards below, even where two of them fit each
      // other.
      runBroken = runBroken || !continues(table.card(cards[k + 1]), table.card(cards[k]));
      if (runBroken) {
        pickUp.look = PickUpLook::dimmed;
        continue;
      }
      // Counts this card and those on it: in a column of 7, k = 4 gives 3, which is tinted under a
      // limit of 2.
      const auto runLength = static_cast<int>(cards.size() - k);
      pickUp.canDrag = true;
      pickUp.look = runLength > moveLimit ? PickUpLook::tinted : PickUpLook::plain;
    }
  }
  for (int slot = 1; slot <= kStashSlotCount; ++slot) {
    if (const Card* topCard = table.top(stashSlot(slot))) result.stashTops.push_back(topCard->cardIndex);
  }
  return result;
}

}  // namespace plenwick::model
