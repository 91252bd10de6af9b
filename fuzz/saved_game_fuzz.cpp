// The saved-game record and its validity test: any text either decodes to a record of the 52
// cards, each once, or to nothing; a decoded record encodes and decodes to itself and lays out
// on a table.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "model/saved_game.h"

using namespace plenwick::model;

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto record = decodeSavedGame(text);
  if (!record) return 0;
  std::set<int> cards;
  auto add = [&](const std::vector<CardEntry>& pile) {
    for (const auto& e : pile) check(cards.insert(e.cardIndex).second && e.cardIndex >= 1 && e.cardIndex <= 52);
  };
  for (const auto& pile : record->stack) add(pile);
  for (const auto& pile : record->stash) add(pile);
  add(record->deck);
  add(record->deckout);
  check(cards.size() == 52);
  check(decodeSavedGame(encodeSavedGame(*record)) == record);
  for (int columns = 0; columns <= 9; ++columns) holdsCardsBeyond(*record, columns);
  tableFromRecord(*record);
  return 0;
}
