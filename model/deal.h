#pragma once
// The shuffle and the deal of a new game.
#include <cstdint>
#include <random>
#include <vector>

#include "model/table.h"

namespace plenwick::model {

// The game's random source: std::mt19937 seeded with the given value (the game seeds it with
// the current time in whole seconds, so two builds in the same second deal alike). Ranges are
// drawn by rejection, so a seed gives the same numbers on every standard library.
class DealRandom {
 public:
  explicit DealRandom(std::uint32_t seed) : engine_(seed) {}

  // A whole number from lo to hi, both included.
  int between(int lo, int hi);

 private:
  std::mt19937 engine_;
};

inline constexpr int kShuffleSteps = 300;

// 300 times: pick any place of the deck uniformly and move that card to the top (the end).
void shuffleDeck(std::vector<int>& deck, DealRandom& random);

// How many cards column 1..columns receives: with L = 52 / C + 1, the first C - (52 mod C)
// columns get L - 1 cards and the rest L.
int dealShare(int columns, int columnNumber);

struct DealtCard {
  int cardIndex = 0;
  int column = 0;
};

// Deals the whole deck: each column in turn takes its share from the top of the deck, the
// first card taken lying lowest; the last card of each column opens. Returns the cards in
// dealing order (the k-th starts its flight k * 10 ms after the deal begins).
std::vector<DealtCard> dealColumns(Table& table, int columns);

}  // namespace plenwick::model
