/*
 * Deals a table from a seed or a given deck through the model's own shuffle and deal, and solves
 * deck after deck until one is won.
 */
#include "game/solver/winnable_deal.h"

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

WinnableDeal findWinnableDeal(std::vector<int> deck, model::DealRandom& random, int columns,
                              bool unlimitedMove, const DealSearchLimits& limits) {
  WinnableDeal result;
  for (;;) {
    result.solution = solve({tableOfDeck(deck, columns), columns, unlimitedMove}, limits.perDeal);
    result.won = result.solution.verdict == Verdict::winnable;
    // Checked after solving and before shuffling, so the returned deck is the one the solution
    // belongs to; a limit of 1000 reshuffles allows 1001 solves.
    if (result.won || result.solution.cancelled || result.shuffles >= limits.maxShuffles) break;
    model::shuffleDeck(deck, random);
    ++result.shuffles;
  }
  result.deck = std::move(deck);
  return result;
}

}  // namespace plenwick::solver
