#pragma once
// Tables and saved records written as card codes, bottom card first. A code followed by "+"
// is opened, otherwise closed: {column(1), {"412", "15+"}} is a closed King of spades under an
// opened Six of hearts. Cards that the layout does not name lie in the deck, in index order.
#include <string>
#include <utility>
#include <vector>

#include "model/saved_game.h"
#include "model/table.h"

namespace plenwick::model::testing {

using Layout = std::vector<std::pair<PileRef, std::vector<std::string>>>;

// The card index of a code such as "113"; fails the test for a code that names no card.
int cardOf(const std::string& code);

SavedGame recordOf(const Layout& layout, std::int64_t time = 0, std::int64_t score = 0);
Table tableOf(const Layout& layout);

// Codes of a pile, bottom first, with "+" after opened cards.
std::vector<std::string> codesOf(const Table& table, const PileRef& ref);

// Every card of the given suit on its foundation, Ace to King.
std::vector<std::string> fullFoundation(int lair);

}  // namespace plenwick::model::testing
