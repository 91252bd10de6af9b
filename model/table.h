#pragma once
// The 52 cards and the piles that hold them. Every pile lists card indexes from the bottom
// (first) to the top (last); a card's `position` and `positionIndex` always name its pile.
#include <array>
#include <cstddef>
#include <vector>

#include "base/contract.h"
#include "model/card.h"
#include "model/pile.h"

namespace plenwick::model {

class Table {
 public:
  // All 52 cards closed in the deck, in cardIndex order: hearts Two to Ace, then diamonds,
  // clubs and spades.
  Table();

  static bool isCardIndex(int cardIndex) { return cardIndex >= 1 && cardIndex <= kCardCount; }
  // A card index outside 1..52, or a pile that does not exist, is a broken contract.
  const Card& card(int cardIndex) const { return cards_[slotOf(cardIndex)]; }
  const std::vector<int>& pile(const PileRef& ref) const;
  // The top card of a pile, or nullptr when the pile is empty.
  const Card* top(const PileRef& ref) const;
  bool isTop(int cardIndex) const;
  // How many cards lie on this card in its pile, plus itself.
  int runLengthFrom(int cardIndex) const;

  void setState(int cardIndex, CardState state) { mutableCard(cardIndex).state = state; }
  void setScored(int cardIndex) { mutableCard(cardIndex).isScored = true; }
  void setStackLen(int cardIndex, int length) { mutableCard(cardIndex).stackLen = length; }

  // Takes the top `count` cards off `from` and appends them, in the same order, to `to`.
  // Returns the moved cards from the lowest up, or nothing when the pile holds fewer cards
  // or the two piles are the same.
  std::vector<int> moveTop(const PileRef& from, std::size_t count, const PileRef& to);

  // Takes one card out of the pile that holds it, wherever it lies, and appends it to `to`.
  // For laying out a table (dealing, resuming, fixtures), not for play.
  void place(int cardIndex, const PileRef& to);

  // The deck itself, for shuffling in place; its cards all stay in the deck.
  std::vector<int>& deckOrder() { return deck_; }

 private:
  static std::size_t slotOf(int cardIndex) {
    PLENWICK_ASSERT(isCardIndex(cardIndex), "no such card");
    return static_cast<std::size_t>(cardIndex - 1);
  }
  Card& mutableCard(int cardIndex) { return cards_[slotOf(cardIndex)]; }
  std::vector<int>& mutablePile(const PileRef& ref);
  template <typename Self>
  static auto& pileOf(Self& self, const PileRef& ref);
  void assign(int cardIndex, const PileRef& ref);

  std::array<Card, kCardCount> cards_;
  std::array<std::vector<int>, kColumnCount> stacks_;
  std::array<std::vector<int>, kStashSlotCount> stashes_;
  std::vector<int> deck_;
  std::vector<int> deckout_;
};

// Number of cards on foundations 1..4 together.
int foundationCardCount(const Table& table);
// The game is won when each foundation holds 13 cards.
bool isWon(const Table& table);

}  // namespace plenwick::model
