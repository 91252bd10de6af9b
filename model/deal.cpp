/*
 * Draws random numbers to order the deck, then lays it out in columns on the table. shuffleDeck
 * uses up draws from DealRandom, so the same seed and the same calls before it give the same
 * order. dealColumns then takes cards off the deck's end, asking dealShare how many go to each
 * column.
 */
#include "model/deal.h"

#include <limits>

namespace plenwick::model {

int DealRandom::between(int lo, int hi) {
  if (hi <= lo) return lo;
  const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
  constexpr std::uint64_t kOutcomes = std::uint64_t{std::numeric_limits<std::uint32_t>::max()} + 1;
  // The largest multiple of range that fits; draws above it would favour low values.
  const std::uint64_t fair = kOutcomes - kOutcomes % range;
  // With 52 places, fair is 4294967248: the 48 highest draws are thrown away, so each place keeps
  // equal odds.
  std::uint64_t draw = engine_();
  while (draw >= fair) draw = engine_();
  return lo + static_cast<int>(draw % range);
}

void shuffleDeck(std::vector<int>& deck, DealRandom& random) {
  // between(0, -1) would return 0, and an empty deck has no place 0 to read.
  if (deck.empty()) return;
  const int last = static_cast<int>(deck.size()) - 1;
  for (int step = 0; step < kShuffleSteps; ++step) {
    const auto place = static_cast<std::size_t>(random.between(0, last));
    const int picked = deck[place];
    deck.erase(deck.begin() + static_cast<std::ptrdiff_t>(place));
    deck.push_back(picked);
  }
}

int dealShare(int columns, int columnNumber) {
  if (columns < 1 || columnNumber < 1 || columnNumber > columns) return 0;
  // For 8 columns longShare is 7 and 52 % 8 is 4: columns 1 to 4 get 6 cards, 5 to 8 get 7, and 24
  // + 28 = 52.
  const int longShare = kCardCount / columns + 1;
  return columnNumber <= columns - kCardCount % columns ? longShare - 1 : longShare;
}

std::vector<DealtCard> dealColumns(Table& table, int columns) {
  std::vector<DealtCard> order;
  for (int i = 1; i <= columns; ++i) {
    const int share = dealShare(columns, i);
    for (int n = 0; n < share && !table.pile(deckPile()).empty(); ++n) {
      const std::vector<int> moved = table.moveTop(deckPile(), 1, column(i));
      order.push_back({moved.front(), i});
    }
    if (const Card* topCard = table.top(column(i))) table.setState(topCard->cardIndex, CardState::opened);
  }
  return order;
}

}  // namespace plenwick::model
