#pragma once
// The piles of the table: eight columns (`stack`), eight stash slots (1..4 foundations,
// 5..8 cells), the `deck` before the deal and the always-empty `deckout`.
#include <optional>
#include <string_view>

namespace plenwick::model {

enum class PileKind { stack, stash, deck, deckout };

inline constexpr int kColumnCount = 8;
inline constexpr int kMinColumns = 5;  // the fewest columns a game is dealt into
inline constexpr int kStashSlotCount = 8;
inline constexpr int kFoundationCount = 4;  // stash slots 1..4, one per suit
inline constexpr int kFirstCell = kFoundationCount + 1;  // stash slots 5..8 are the cells

// "stack", "stash", "deck" or "deckout".
std::string_view positionText(PileKind kind);

struct PileRef {
  PileKind kind = PileKind::deck;
  int index = 0;  // 1..8 for stack and stash, 0 for deck and deckout

  bool operator==(const PileRef&) const = default;
};

inline PileRef column(int index) { return {PileKind::stack, index}; }
inline PileRef stashSlot(int index) { return {PileKind::stash, index}; }
inline PileRef deckPile() { return {PileKind::deck, 0}; }
inline PileRef deckoutPile() { return {PileKind::deckout, 0}; }

inline bool isFoundation(int slot) { return slot >= 1 && slot < kFirstCell; }
inline bool isCell(int slot) { return slot >= kFirstCell && slot <= kStashSlotCount; }

// Whether ref names one of the existing piles.
bool isValidPile(const PileRef& ref);

// Foundation slots are reserved by suit: 1 spades, 2 clubs, 3 diamonds, 4 hearts.
int foundationSlotOfSuit(int lair);
int suitOfFoundationSlot(int slot);

}  // namespace plenwick::model
