/*
 * Keeps a first-in, first-out stock of decks in a table of the game database, with a separate
 * queue for each pair of column count and unlimited flag. add() stores a deck as comma-separated
 * text. take() deletes the oldest matching row before it parses the text, so a row that is no deck
 * cannot block the ones behind it.
 */
#include "storage/winnable_deal_store.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "storage/game_database.h"
#include "storage/stored_value.h"

namespace plenwick {

namespace {

constexpr int kDeckSize = 52;

// AUTOINCREMENT never gives an id out twice, so ascending id stays the order of adding after rows
// are taken.
constexpr const char* kCreateStock =
    R"(CREATE TABLE IF NOT EXISTS winnable_deals ()"
    R"(id INTEGER PRIMARY KEY AUTOINCREMENT, "columns" INT, "unlimited" INT, "deck" TEXT))";

std::string deckText(const std::vector<int>& deck) {
  std::string text;
  for (int card : deck) text += (text.empty() ? "" : ",") + std::to_string(card);
  return text;
}

// Accepts only the numbers 1 to 52, each once, and returns them in stored order: "a,b" fails on
// its characters, "1,2,3" on its count.
std::optional<std::vector<int>> deckOf(const std::string& text) {
  std::vector<int> deck;
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    // At most two digits also keeps stoi within range.
    if (item.empty() || item.size() > 2 || !std::all_of(item.begin(), item.end(), ::isdigit)) return std::nullopt;
    deck.push_back(std::stoi(item));
  }
  std::vector<int> sorted = deck;
  std::sort(sorted.begin(), sorted.end());
  // Has to come before the loop, which reads 52 elements.
  if (sorted.size() != kDeckSize) return std::nullopt;
  for (int i = 0; i < kDeckSize; ++i)
    if (sorted[static_cast<std::size_t>(i)] != i + 1) return std::nullopt;
  return deck;
}

}  // namespace

WinnableDealStore::WinnableDealStore(GameDatabase& database) : database_(database) {
  (void)database_.connection().exec(kCreateStock);  // without it every read finds none
}

// Neither the deck nor the insert's result is checked here; deckOf() judges the text when it is
// taken.
void WinnableDealStore::add(int columns, bool unlimitedMove, const std::vector<int>& deck) {
  (void)database_.connection().exec(R"(INSERT INTO winnable_deals ("columns", "unlimited", "deck") VALUES (?, ?, ?))",
                                    std::int64_t{columns}, std::int64_t{unlimitedMove ? 1 : 0}, deckText(deck));
}

std::optional<std::vector<int>> WinnableDealStore::take(int columns, bool unlimitedMove) {
  eng::Database& db = database_.connection();
  for (;;) {
    const auto rows =
        db.query(R"(SELECT id, "deck" FROM winnable_deals WHERE "columns" = ? AND "unlimited" = ? ORDER BY id LIMIT 1)",
                 std::int64_t{columns}, std::int64_t{unlimitedMove ? 1 : 0})
            .valueOr({});
    if (rows.empty()) return std::nullopt;
    const auto id = columnValue(rows.front().at(0));
    const auto deck = columnValue(rows.front().at(1));
    // If the row cannot be deleted, no deck is returned, as the next call would hand out the same
    // one. Each further pass has removed a row, so the loop ends.
    if (!id || !db.exec("DELETE FROM winnable_deals WHERE id = ?", asInt(*id)).ok()) return std::nullopt;
    if (deck && isText(*deck))
      if (std::optional<std::vector<int>> cards = deckOf(asText(*deck))) return cards;
  }
}

// Counts rows without parsing them, so it may include some that take() will drop; a failed query
// counts as 0.
int WinnableDealStore::count(int columns, bool unlimitedMove) {
  const auto rows = database_.connection()
                        .query(R"(SELECT count(*) FROM winnable_deals WHERE "columns" = ? AND "unlimited" = ?)",
                               std::int64_t{columns}, std::int64_t{unlimitedMove ? 1 : 0})
                        .valueOr({});
  if (rows.empty()) return 0;
  const auto value = columnValue(rows.front().at(0));
  return value ? static_cast<int>(asInt(*value)) : 0;
}

}  // namespace plenwick
