/*
 * Turns collection rows into progress for one deck and totals for them all. Both counts drop a row
 * whose card its deck lacks and report it through logOnce. An always complete deck has a fixed
 * count of 52, whatever rows it has.
 */
#include "screens/collection/progress.h"
#include "base/failure_log.h"

#include <iostream>
#include <set>

#include "storage/game_database.h"

namespace plenwick::collection {

// The text is part of the key, so two different bad cards each get a line while repeats add none.
void logOnce(const std::string& message) { logFailureOnce("collection: " + message, message); }

// Only card numbers are checked here, so the caller must pass rows of this deck's type alone.
DeckProgress deckProgress(const DeckBlock& deck, const std::vector<CollectionCard>& rows) {
  DeckProgress p;
  if (deck.isUnlocked) {
    // The multiplicity stays empty; collected() still answers true through complete().
    p.progress = kDeckSize;
    return p;
  }
  for (const CollectionCard& row : rows) {
    if (!indexOfCard(deck, row.card)) {
      logOnce("a row of type " + std::to_string(deck.base_type) + " names card " + std::to_string(row.card) +
              ", which the deck lacks; skipped");
      continue;
    }
    ++p.multiplicity[row.card];
  }
  p.progress = static_cast<int>(p.multiplicity.size());
  return p;
}

int CollectionTotals::countOf(const DeckBlock& deck) const {
  if (deck.isUnlocked) return kDeckSize;
  auto it = progressByType.find(deck.base_type);
  return it == progressByType.end() ? 0 : it->second;
}

// Repeats are not filtered here, so a pair passed twice would count twice.
CollectionTotals collectionTotals(const CollectionSettings& decks, const std::vector<CollectionKey>& distinct) {
  CollectionTotals t;
  for (const CollectionKey& key : distinct) {
    auto at = decks.positionOfType(key.type);
    if (at && !indexOfCard(decks.getCollections()[*at], key.card)) {
      logOnce("a row of type " + std::to_string(key.type) + " names card " + std::to_string(key.card) +
              ", which the deck lacks; skipped");
      continue;
    }
    // a type no block has still counts in the total, as the game service may know decks this
    // build does not
    if (!at) logOnce("rows of type " + std::to_string(key.type) + " belong to no deck block");
    ++t.total;
    ++t.progressByType[key.type];
  }
  for (const DeckBlock& b : decks.getCollections()) {
    if (b.isUnlocked) t.total += kDeckSize;
    if (!b.isPlaceholder()) t.maximum += kDeckSize;
  }
  return t;
}

}  // namespace plenwick::collection
