#pragma once
// The game's own deal for a seed, and a deal that the solver has won: the deal is reshuffled
// with the next numbers of the same random source until one is won, so one seed still gives
// one deal.
#include <cstdint>
#include <vector>

#include "model/deal.h"
#include "solver/solver.h"

namespace plenwick::solver {

// The table that the game deals for this seed: the deck in cardIndex order shuffled by a
// random source seeded with `seed`, then dealt over the columns.
model::Table dealtTable(std::uint32_t seed, int columns);

// The deck dealt over the columns, as the game deals it.
model::Table tableOfDeck(const std::vector<int>& deck, int columns);

// The deck of a deal known to be won at these columns (with or without the move limit), one of a
// few built in, chosen by `pick`: what "winnable deals only" deals before its stock is filled.
std::vector<int> provenWinnableDeck(int columns, std::uint64_t pick);

struct WinnableDeal {
  std::vector<int> deck;  // the order to deal; the last shuffle tried when none was won
  bool won = false;       // the solver won this deck
  int shuffles = 0;       // reshuffles made after the first deck
  SolveResult solution;   // of the deck returned
};

struct DealSearchLimits {
  // A deal not won within this is passed over. Small on purpose: about one deal in twenty is
  // won at 5 columns, and the losing ones cost the least when given up early; the deals kept
  // are then also quick to solve again for hints and the demo.
  SolveLimits perDeal{.maxStates = 6000};
  int maxShuffles = 1000;  // at most this many reshuffles
};

// Solves the deal of `deck`; while it is not won, shuffles the deck again (300 steps, as the
// game's shuffle) with the next numbers of `random` and tries that. Deterministic for the same
// deck, random state, columns and limits. A cancel stops it with won false.
WinnableDeal findWinnableDeal(std::vector<int> deck, model::DealRandom& random, int columns,
                              bool unlimitedMove, const DealSearchLimits& limits = {});

}  // namespace plenwick::solver
