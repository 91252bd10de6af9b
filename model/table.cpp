/*
 * Keeps the place of a card in two forms: the pile vectors, and the position stored on the card.
 * moveTop and place change the vectors and then call assign, so both forms agree again when they
 * return. isTop and runLengthFrom depend on that, because they find the pile through the card's
 * own position.
 */
#include "model/table.h"

#include <algorithm>

namespace plenwick::model {

Table::Table() {
  for (int i = 1; i <= kCardCount; ++i) {
    cards_[static_cast<std::size_t>(i - 1)] = makeCard(i);
    deck_.push_back(i);
  }
}

// One lookup serves const and non-const tables: Self carries the constness into the returned
// reference. The assert must come before the index is lowered by 1.
template <typename Self>
auto& Table::pileOf(Self& self, const PileRef& ref) {
  PLENWICK_ASSERT(isValidPile(ref), "no such pile");
  switch (ref.kind) {
    case PileKind::stack: return self.stacks_[static_cast<std::size_t>(ref.index - 1)];
    case PileKind::stash: return self.stashes_[static_cast<std::size_t>(ref.index - 1)];
    case PileKind::deckout: return self.deckout_;
    case PileKind::deck: break;
  }
  return self.deck_;
}

const std::vector<int>& Table::pile(const PileRef& ref) const { return pileOf(*this, ref); }
std::vector<int>& Table::mutablePile(const PileRef& ref) { return pileOf(*this, ref); }

const Card* Table::top(const PileRef& ref) const {
  const auto& cards = pile(ref);
  return cards.empty() ? nullptr : &card(cards.back());
}

bool Table::isTop(int cardIndex) const {
  const auto& cards = pile(card(cardIndex).pile());
  return !cards.empty() && cards.back() == cardIndex;
}

// The third card from the bottom in a pile of six gives 4: itself and the three above.
int Table::runLengthFrom(int cardIndex) const {
  const auto& cards = pile(card(cardIndex).pile());
  const auto it = std::find(cards.begin(), cards.end(), cardIndex);
  return static_cast<int>(cards.end() - it);
}

void Table::assign(int cardIndex, const PileRef& ref) {
  Card& moved = mutableCard(cardIndex);
  moved.position = ref.kind;
  moved.positionIndex = ref.index;
}

std::vector<int> Table::moveTop(const PileRef& from, std::size_t count, const PileRef& to) {
  if (from == to || count == 0) return {};
  auto& source = mutablePile(from);
  auto& target = mutablePile(to);
  if (count > source.size()) return {};
  // Copied out before the resize below drops these cards from the source.
  std::vector<int> moved(source.end() - static_cast<std::ptrdiff_t>(count), source.end());
  source.resize(source.size() - count);
  for (int cardIndex : moved) {
    target.push_back(cardIndex);
    assign(cardIndex, to);
  }
  return moved;
}

void Table::place(int cardIndex, const PileRef& to) {
  // The source is found through the card's position, so assign has to wait until the end. If `to`
  // is the same pile, the card just moves to its top.
  auto& source = mutablePile(card(cardIndex).pile());
  source.erase(std::remove(source.begin(), source.end(), cardIndex), source.end());
  mutablePile(to).push_back(cardIndex);
  assign(cardIndex, to);
}

int foundationCardCount(const Table& table) {
  int count = 0;
  for (int slot = 1; slot < kFirstCell; ++slot) {
    count += static_cast<int>(table.pile(stashSlot(slot)).size());
  }
  return count;
}

// Looks at pile sizes alone; suits and ranks are a matter for the rules that let cards on.
bool isWon(const Table& table) {
  for (int slot = 1; slot < kFirstCell; ++slot) {
    if (table.pile(stashSlot(slot)).size() != 13) return false;
  }
  return true;
}

}  // namespace plenwick::model
