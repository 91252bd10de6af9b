#pragma once
// The card a won game earns: a random collectible deck, then a random card it lacks, or any
// of its cards (a duplicate) when it lacks none. The row is written before anything is shown.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "screens/collection/deck_table.h"

namespace plenwick {
class GameDatabase;
struct CollectionCard;
}  // namespace plenwick

namespace plenwick::collection {

// A whole number from low to high, both included.
using RandomInt = std::function<int(int low, int high)>;

struct Award {
  std::size_t deckPosition = 0;  // 0-based position of the deck's block
  std::int64_t type = 0;
  std::int64_t card = 0;
  bool duplicate = false;
};

// Chooses the award from the rows of each type; nullopt only for a table without a collectible deck.
std::optional<Award> chooseAward(const CollectionSettings& decks,
                                 const std::function<std::vector<CollectionCard>(std::int64_t type)>& rowsOfType,
                                 const RandomInt& random);

// Chooses the award and writes its row (`hash` empty, `date` now).
std::optional<Award> makeAward(const CollectionSettings& decks, GameDatabase& db, const RandomInt& random,
                               std::int64_t now);

}  // namespace plenwick::collection
