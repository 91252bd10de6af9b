/*
 * Turns seeds and deck orders into dealt tables and looks for a deck the solver can win. The
 * shuffle and the dealing are the model's own, so a seed or deck tried here gives the game's deal.
 */
#include "solver/winnable_deal.h"

#include <algorithm>

namespace plenwick::solver {

model::Table dealtTable(std::uint32_t seed, int columns) {
  model::Table table;
  model::DealRandom random(seed);
  model::shuffleDeck(table.deckOrder(), random);
  model::dealColumns(table, columns);
  return table;
}

model::Table tableOfDeck(const std::vector<int>& deck, int columns) {
  model::Table table;
  table.deckOrder() = deck;
  model::dealColumns(table, columns);
  return table;
}

// Repeats the shuffle of a listed seed and returns the order undealt. Column counts out of range
// use the nearest row, and `pick` wraps: 14 takes the third seed.
std::vector<int> provenWinnableDeck(int columns, std::uint64_t pick) {
  // Seeds whose deals the solver wins, by number of columns from 5 (the game's test checks them).
  static const std::uint32_t kSeeds[4][12] = {
      {22, 57, 62, 98, 104, 174, 196, 219, 222, 285, 364, 479},
      {2, 3, 4, 5, 6, 9, 10, 13, 15, 21, 25, 26},
      {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13},
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13},
  };
  const int row = std::clamp(columns, model::kMinColumns, model::kColumnCount) - model::kMinColumns;
  model::Table table;
  model::DealRandom random(kSeeds[row][pick % 12]);
  model::shuffleDeck(table.deckOrder(), random);
  return table.deckOrder();
}

WinnableDeal findWinnableDeal(std::vector<int> deck, model::DealRandom& random, int columns,
                              bool unlimitedMove, const DealSearchLimits& limits) {
  WinnableDeal result;
  for (;;) {
    result.solution = solve({tableOfDeck(deck, columns), columns, unlimitedMove}, limits.perDeal);
    result.won = result.solution.verdict == Verdict::winnable;
    // Tested before shuffling, so the deck returned is the one `solution` belongs to. A limit of
    // 1000 reshuffles solves up to 1001 decks.
    if (result.won || result.solution.cancelled || result.shuffles >= limits.maxShuffles) break;
    model::shuffleDeck(deck, random);
    ++result.shuffles;
  }
  result.deck = std::move(deck);
  return result;
}

}  // namespace plenwick::solver
