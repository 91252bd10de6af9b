#pragma once
// The exposure state of the column cards: a card is "opened" once it has been uncovered as
// its column's top card, and stays so only while the card on it continues it by number and
// colour.
#include <vector>

#include "model/table.h"

namespace plenwick::model {

// Walks every column from its bottom card to its top: an opened card below the top closes
// unless the card on it is one `nominal` lower and of the other colour (numbers only, so an
// Ace with a King on it stays opened); a closed top card opens. Returns the cards that opened,
// in column order: each is an exposure.
std::vector<int> updateExposure(Table& table);

}  // namespace plenwick::model
