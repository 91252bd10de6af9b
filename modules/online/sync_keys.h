#pragma once
// What a collection sync may carry, shared by the game and its service so neither ever sends
// what the other refuses: the sync key of every card of the real decks, and the most rows a
// collection can hold.
#include <cstdint>

namespace plenwick::online {

inline constexpr int kSyncKeyFactor = 1000;  // key = type * 1000 + card; card numbers stay below it

// A game adds one row per won game, so no collection comes near this many rows; the game
// refuses an answer that totals more, and the service stores and answers no more.
inline constexpr std::int64_t kMaxCollectionRows = 100000;

inline constexpr std::int64_t kFirstDeckType = 1;  // the real decks are types 1 to 7
inline constexpr std::int64_t kLastDeckType = 7;
inline constexpr std::int64_t kRareDeckType = 2;   // its cards are numbered 1 to 52
inline constexpr int kCardsPerDeck = 52;
inline constexpr int kSuits = 4, kRanksPerSuit = 13;

// A card of a real deck: in the rare deck a number 1 to 52, in the others a suit digit 1 to 4
// followed by a rank number 1 to 13 (11 .. 413).
inline bool isCatalogueSyncKey(std::int64_t key) {
  if (key < 0) return false;
  std::int64_t type = key / kSyncKeyFactor, card = key % kSyncKeyFactor;
  if (type < kFirstDeckType || type > kLastDeckType) return false;
  if (type == kRareDeckType) return card >= 1 && card <= kCardsPerDeck;
  std::int64_t suit = card >= 100 ? card / 100 : card / 10, rank = card >= 100 ? card % 100 : card % 10;
  return suit >= 1 && suit <= kSuits && rank >= 1 && rank <= kRanksPerSuit && (card >= 100) == (rank >= 10);
}

}  // namespace plenwick::online
