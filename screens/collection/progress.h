#pragma once
// What the collection rows say about each deck: its progress, every card's multiplicity, and
// the overall total. Rows that name no card of their deck are left out, with a line in the log.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "screens/collection/deck_table.h"

namespace plenwick {
struct CollectionCard;
struct CollectionKey;
}  // namespace plenwick

namespace plenwick::collection {

struct DeckProgress {
  int progress = 0;                           // distinct cards held; 52 for an always complete deck
  std::map<std::int64_t, int> multiplicity;   // copies by card number
  bool complete() const { return progress >= kDeckSize; }
  // Whether the card counts as collected: held, or the whole deck is complete.
  bool collected(std::int64_t number) const { return complete() || multiplicity.count(number) > 0; }
};

// The progress of a deck from the rows of its type.
DeckProgress deckProgress(const DeckBlock& deck, const std::vector<CollectionCard>& rows);

struct CollectionTotals {
  int total = 0;    // distinct (card, type) pairs of any type, plus 52 per always complete deck
  int maximum = 0;  // 52 per real deck
  std::map<std::int64_t, int> progressByType;  // distinct pairs by type
  // A block's count: its type's progress, or 52 for an always complete deck.
  int countOf(const DeckBlock& deck) const;
};

CollectionTotals collectionTotals(const CollectionSettings& decks, const std::vector<CollectionKey>& distinct);

// Writes a line about the collection to the log once per distinct text.
void logOnce(const std::string& message);

}  // namespace plenwick::collection
