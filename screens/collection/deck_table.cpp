/*
 * Builds the fixed list of decks, seven real ones and then ten placeholders, and converts between
 * a card's index in a deck and its number. The constructor turns table rows into blocks through
 * blockOf, and no method here changes the list afterwards, so a position once looked up stays
 * valid. The card functions keep no state and take the deck as an argument, because the rare deck
 * numbers its cards in its own way.
 */
#include "screens/collection/deck_table.h"

#include <array>

namespace plenwick::collection {

namespace {

struct BlockRow {
  const char* nameKey;
  const char* prefix;
  std::int64_t baseType;
  std::optional<SettingName> locker;
  bool unlocked;
};

constexpr int kPlaceholders = 10;  // room for the decks to come

constexpr std::array<BlockRow, 7> kRealDecks = {{
    {"deck_names_russian", "style", 3, SettingName("collected_style"), false},
    {"deck_names_maya", "maya", 1, SettingName("collected"), false},
    {"deck_names_usa", "usa", 4, std::nullopt, true},
    {"deck_names_big", "huge", 5, std::nullopt, true},
    {"deck_names_china", "china", 6, SettingName("collected_chinese"), false},
    {"deck_names_rare", kRarePrefix, 2, std::nullopt, false},
    {"deck_names_classic", "", 7, std::nullopt, true},
}};

// With an empty text function the translation key itself serves as the name.
DeckBlock blockOf(const BlockRow& row, const std::function<std::string(const std::string&)>& text) {
  DeckBlock b;
  b.nameKey = row.nameKey;
  b.name = text ? text(row.nameKey) : row.nameKey;
  b.sheet_prefix = row.prefix;
  b.base_type = row.baseType;
  b.base_locker = row.locker;
  b.isUnlocked = row.unlocked;
  return b;
}

}  // namespace

CollectionSettings::CollectionSettings(const std::function<std::string(const std::string& key)>& text) {
  for (const BlockRow& row : kRealDecks) blocks_.push_back(blockOf(row, text));
  for (int i = 0; i < kPlaceholders; ++i)
    blocks_.push_back(blockOf({"deck_names_soon", kPlaceholderPrefix, 0, std::nullopt, false}, text));
}

std::optional<std::size_t> CollectionSettings::positionOfType(std::int64_t baseType) const {
  if (baseType <= 0) return std::nullopt;  // placeholders share type 0 and name no deck
  for (std::size_t i = 0; i < blocks_.size(); ++i)
    if (blocks_[i].base_type == baseType) return i;
  return std::nullopt;
}

std::optional<std::string> CollectionSettings::sheetPrefixOf(std::int64_t baseType) const {
  auto at = positionOfType(baseType);
  return at ? std::optional<std::string>(blocks_[*at].sheet_prefix) : std::nullopt;
}

// Keeps the highest position seen, so it would exceed realDeckCount if a placeholder stood between
// real decks; with the present rows both give 7.
int CollectionSettings::lastRealDeck() const {
  int last = 0;
  for (std::size_t i = 0; i < blocks_.size(); ++i)
    if (!blocks_[i].isPlaceholder()) last = static_cast<int>(i) + 1;
  return last;
}

int CollectionSettings::realDeckCount() const {
  int n = 0;
  for (const DeckBlock& b : blocks_) n += !b.isPlaceholder();
  return n;
}

// Index 14 gives suit 2 and rank 1, so 21; index 52 gives suit 4 and rank 13, so 413.
std::int64_t cardNumberAt(const DeckBlock& deck, int index) {
  if (deck.isRare()) return index;
  const int suit = (index - 1) / kSuitRanks + 1, rank = (index - 1) % kSuitRanks + 1;
  return suitRankNumber(suit, rank);
}

// Searches through cardNumberAt, so the two stay exact inverses whatever the numbering; 20 is no
// playing card and gives nullopt.
std::optional<int> indexOfCard(const DeckBlock& deck, std::int64_t number) {
  if (deck.isPlaceholder()) return std::nullopt;
  for (int i = 1; i <= kDeckSize; ++i)
    if (cardNumberAt(deck, i) == number) return i;
  return std::nullopt;
}

std::string cardPicture(const DeckBlock& deck, std::int64_t number) { return deck.sheet_prefix + std::to_string(number); }

}  // namespace plenwick::collection
