/*
 * Picks the card to give and stores it. chooseAward draws a collectible deck, compares its card
 * numbers with the rows already held, and draws from the missing ones or, for a full deck, from
 * all of them. It touches no storage itself: makeAward feeds it the database rows and then adds
 * the chosen card.
 */
#include "screens/collection/award.h"

#include <set>

#include "storage/game_database.h"

namespace plenwick::collection {

std::optional<Award> chooseAward(const CollectionSettings& decks,
                                 const std::function<std::vector<CollectionCard>(std::int64_t type)>& rowsOfType,
                                 const RandomInt& random) {
  const auto& blocks = decks.getCollections();
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < blocks.size(); ++i)
    if (blocks[i].isCollectible()) candidates.push_back(i);
  if (candidates.empty()) return std::nullopt;
  Award a;
  // Both bounds of random are included, hence size minus one; the empty case has already returned.
  a.deckPosition = candidates[static_cast<std::size_t>(random(0, static_cast<int>(candidates.size()) - 1))];
  const DeckBlock& deck = blocks[a.deckPosition];
  a.type = deck.base_type;
  // A set, because duplicates can give one card several rows.
  std::set<std::int64_t> held;
  for (const CollectionCard& row : rowsOfType(deck.base_type)) held.insert(row.card);
  std::vector<std::int64_t> missing;
  for (int i = 1; i <= kDeckSize; ++i)
    if (!held.count(cardNumberAt(deck, i))) missing.push_back(cardNumberAt(deck, i));
  if (!missing.empty()) {
    a.card = missing[static_cast<std::size_t>(random(0, static_cast<int>(missing.size()) - 1))];
  } else if (deck.isRare()) {
    // A rare deck's duplicate is drawn straight from 1 to kDeckSize, whereas other decks build the
    // number from a suit and a rank.
    a.card = random(1, kDeckSize);
    a.duplicate = true;
  } else {
    const int suit = random(1, 4), rank = random(1, kSuitRanks);
    a.card = suitRankNumber(suit, rank);
    a.duplicate = true;
  }
  return a;
}

std::optional<Award> makeAward(const CollectionSettings& decks, GameDatabase& db, const RandomInt& random,
                               std::int64_t now) {
  auto a = chooseAward(decks, [&db](std::int64_t type) { return db.cardsOfType(type); }, random);
  if (a) db.addCard(a->card, a->type, "", now);
  return a;
}

}  // namespace plenwick::collection
