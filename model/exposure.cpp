/*
 * Judges each column card by its own state and by the number and colour of the card directly on
 * it, and writes changes to the table as it goes. The neighbour's state plays no part.
 */
#include "model/exposure.h"

namespace plenwick::model {

namespace {

bool keepsOpened(const Card& lower, const Card& upper) {
  return upper.nominal == lower.nominal - 1 && isRed(upper) != isRed(lower);
}

}  // namespace

std::vector<int> updateExposure(Table& table) {
  std::vector<int> exposed;
  for (int i = 1; i <= kColumnCount; ++i) {
    const std::vector<int>& cards = table.pile(column(i));
    for (std::size_t k = 0; k < cards.size(); ++k) {
      const Card& current = table.card(cards[k]);
      const bool isTopCard = k + 1 == cards.size();
      if (isTopCard) {
        // A top card already opened is not reported, so a second pass over an unchanged table
        // returns nothing and earns no points.
        if (current.state == CardState::closed) {
          table.setState(current.cardIndex, CardState::opened);
          exposed.push_back(current.cardIndex);
        }
      } else if (current.state == CardState::opened &&
                 !keepsOpened(current, table.card(cards[k + 1]))) {
        // Once closed, the card counts as a new exposure when it is uncovered again.
        table.setState(current.cardIndex, CardState::closed);
      }
    }
  }
  return exposed;
}

}  // namespace plenwick::model
