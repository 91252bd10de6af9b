/*
 * Translates between short card codes and the model's saved records and tables, so that tests can
 * state and compare positions as text. A layout becomes a record first, and a table is then built
 * from that record, while codesOf reads a pile back in the same notation.
 */
#include "model/tests/table_layout.h"

#include <gtest/gtest.h>

#include <set>

namespace plenwick::model::testing {

int cardOf(const std::string& code) {
  const auto index = cardIndexOfCode(code);
  EXPECT_TRUE(index.has_value()) << "no card " << code;
  // EXPECT_TRUE does not stop the test, so card 1 stands in to let the caller carry on after the
  // failure.
  return index.value_or(1);
}

SavedGame recordOf(const Layout& layout, std::int64_t time, std::int64_t score) {
  SavedGame record;
  std::set<int> named;
  for (const auto& [ref, codes] : layout) {
    std::vector<CardEntry>* pile = nullptr;
    if (ref.kind == PileKind::stack) pile = &record.stack.at(static_cast<std::size_t>(ref.index - 1));
    if (ref.kind == PileKind::stash) pile = &record.stash.at(static_cast<std::size_t>(ref.index - 1));
    if (ref.kind == PileKind::deck) pile = &record.deck;
    if (ref.kind == PileKind::deckout) pile = &record.deckout;
    // Copied by value, because the "+" is cut off before the lookup.
    for (std::string code : codes) {
      const bool opened = !code.empty() && code.back() == '+';
      if (opened) code.pop_back();
      const int cardIndex = cardOf(code);
      EXPECT_TRUE(named.insert(cardIndex).second) << "card named twice: " << code;
      pile->push_back({cardIndex, opened ? CardState::opened : CardState::closed});
    }
  }
  // Completes the record, so a valid layout always yields all the cards.
  for (int i = 1; i <= kCardCount; ++i) {
    if (!named.count(i)) record.deck.push_back({i, CardState::closed});
  }
  record.time = time;
  record.score = score;
  return record;
}

Table tableOf(const Layout& layout) { return tableFromRecord(recordOf(layout)); }

std::vector<std::string> codesOf(const Table& table, const PileRef& ref) {
  std::vector<std::string> codes;
  for (int cardIndex : table.pile(ref)) {
    const Card& card = table.card(cardIndex);
    codes.push_back(cardCode(card) + (card.state == CardState::opened ? "+" : ""));
  }
  return codes;
}

std::vector<std::string> fullFoundation(int lair) {
  // The Ace has nominal 13 but lies at the bottom, so it is added ahead of the loop.
  std::vector<std::string> codes{std::to_string(lair) + "13"};
  for (int nominal = kTwo; nominal <= kKing; ++nominal) {
    codes.push_back(std::to_string(lair) + std::to_string(nominal));
  }
  return codes;
}

}  // namespace plenwick::model::testing
