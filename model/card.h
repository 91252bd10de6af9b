#pragma once
// One playing card of the single 52-card pack, and the small facts about suits and ranks
// that every rule builds on.
//
// Words of the game kept as they are written in the saved games and the dump:
//   lair      a card's suit digit (1 hearts .. 4 spades)
//   nominal   a card's rank number (1 the Two .. 12 the King, 13 the Ace)
//   stack     a tableau column (1..8)
//   stash     a slot of the upper row: 1..4 the foundations, 5..8 the cells
//   deck      the pile the cards wait in before the deal; deckout is always empty
//   opened    a column card that has been uncovered at least once (it scores when first opened)
#include <optional>
#include <string>
#include <string_view>

#include "model/pile.h"

namespace plenwick::model {

// Suits (`lair`): 1 hearts, 2 diamonds, 3 clubs, 4 spades.
inline constexpr int kHearts = 1;
inline constexpr int kDiamonds = 2;
inline constexpr int kClubs = 3;
inline constexpr int kSpades = 4;

// Ranks (`nominal`) run from the Two (1) to the King (12); the Ace is 13.
inline constexpr int kTwo = 1;
inline constexpr int kKing = 12;
inline constexpr int kAce = 13;

inline constexpr int kCardCount = 52;

enum class CardState { closed, opened };

// "opened" or "closed", as the saved game writes them.
std::string_view stateText(CardState state);
std::optional<CardState> stateFromText(std::string_view text);

struct Card {
  int lair = kHearts;
  int nominal = kTwo;
  int cardIndex = 1;  // (lair - 1) * 13 + nominal, 1..52
  CardState state = CardState::closed;
  PileKind position = PileKind::deck;
  int positionIndex = 0;  // 1..8 for stack and stash, 0 for deck and deckout
  bool isScored = false;  // has earned foundation points in this game screen
  int stackLen = 1;       // length of the run being dropped with this card at its base

  PileRef pile() const { return {position, positionIndex}; }
};

inline bool isRed(int lair) { return lair == kHearts || lair == kDiamonds; }
inline bool isRed(const Card& card) { return isRed(card.lair); }

inline int cardIndexOf(int lair, int nominal) { return (lair - 1) * 13 + nominal; }

// A fresh card for cardIndex 1..52: closed, in the deck.
Card makeCard(int cardIndex);

// The suit digit followed by the rank number: "11" is the Two of hearts, "113" the Ace of hearts.
std::string cardCode(const Card& card);
// The inverse of cardCode; nothing for a text that names no card.
std::optional<int> cardIndexOfCode(std::string_view code);

// Whether `upper` may lie on `lower` in a column: one rank lower, other colour, and nothing
// ever goes on an Ace.
bool continues(const Card& upper, const Card& lower);

}  // namespace plenwick::model
