#pragma once
// The deck table: the collectible decks, the always complete ones and the placeholders, in the
// order the overview shows them, and how a card is numbered and named within its deck.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/setting_name.h"

namespace plenwick::collection {

inline constexpr int kDeckSize = 52;    // cards in every real deck
inline constexpr int kSuitRanks = 13;   // ranks per suit
inline constexpr const char* kPlaceholderPrefix = "dummy";
inline constexpr const char* kRarePrefix = "rare";

struct DeckBlock {
  std::string nameKey;       // the translation key of the name
  std::string name;          // its text, looked up once when the table is built
  std::string sheet_prefix;  // "" classic, "maya", ...; "dummy" a deck to come
  std::int64_t base_type = 0;
  std::optional<SettingName> base_locker;  // the completion flag the overview sets
  bool isUnlocked = false;                 // complete from the start, never awarded

  bool isPlaceholder() const { return sheet_prefix == kPlaceholderPrefix; }
  bool isRare() const { return sheet_prefix == kRarePrefix; }
  // Awarded decks: neither complete from the start nor a placeholder.
  bool isCollectible() const { return !isUnlocked && base_type > 0; }
};

// `collectionSettings`: the 17 blocks, built once after the translation table exists.
class CollectionSettings {
 public:
  explicit CollectionSettings(const std::function<std::string(const std::string& key)>& text);

  // The same list on every call, in display order.
  const std::vector<DeckBlock>& getCollections() const { return blocks_; }
  // The 0-based position of the block of that type, or nullopt.
  std::optional<std::size_t> positionOfType(std::int64_t baseType) const;
  // The `sheet_prefix` of the block of that type, or nullopt.
  std::optional<std::string> sheetPrefixOf(std::int64_t baseType) const;
  // The 1-based position of the last block that is not a placeholder.
  int lastRealDeck() const;
  // Decks that are not placeholders.
  int realDeckCount() const;

 private:
  std::vector<DeckBlock> blocks_;
};

// The card number of deck index 1..52: suit digit then rank number ("11" .. "413") for playing
// cards, the index itself in the rare deck.
std::int64_t cardNumberAt(const DeckBlock& deck, int index);
// The index 1..52 of a card number in the deck, or nullopt for a number the deck lacks.
std::optional<int> indexOfCard(const DeckBlock& deck, std::int64_t number);
// The sequence name of the card's picture: the prefix followed by the number's digits.
std::string cardPicture(const DeckBlock& deck, std::int64_t number);
// The card number of a suit 1..4 and rank 1..13 of a playing-card deck.
inline std::int64_t suitRankNumber(int suit, int rank) { return std::stoll(std::to_string(suit) + std::to_string(rank)); }

}  // namespace plenwick::collection
