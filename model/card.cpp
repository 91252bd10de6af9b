/*
 * Converts cards between their pack index, their suit and rank, and the short code text, and
 * decides which card may lie on which. Texts that name no state or card give an empty optional.
 */
#include "model/card.h"

#include <charconv>

namespace plenwick::model {

std::string_view stateText(CardState state) {
  return state == CardState::opened ? "opened" : "closed";
}

std::optional<CardState> stateFromText(std::string_view text) {
  if (text == "opened") return CardState::opened;
  if (text == "closed") return CardState::closed;
  return std::nullopt;
}

Card makeCard(int cardIndex) {
  Card card;
  card.cardIndex = cardIndex;
  // Index 27 gives suit 26 / 13 + 1 = 3 and rank 26 % 13 + 1 = 1, the Two of clubs.
  card.lair = (cardIndex - 1) / 13 + 1;
  card.nominal = (cardIndex - 1) % 13 + 1;
  return card;
}

std::string cardCode(const Card& card) {
  return std::to_string(card.lair) + std::to_string(card.nominal);
}

std::optional<int> cardIndexOfCode(std::string_view code) {
  if (code.size() < 2 || code.size() > 3) return std::nullopt;
  const int lair = code[0] - '0';
  if (lair < kHearts || lair > kSpades) return std::nullopt;
  const std::string_view rank = code.substr(1);
  if (rank[0] == '0') return std::nullopt;  // no leading zeros
  int nominal = 0;
  auto [end, error] = std::from_chars(rank.data(), rank.data() + rank.size(), nominal);
  // Parsing must use the whole rank, so "11x" is refused.
  if (error != std::errc() || end != rank.data() + rank.size()) return std::nullopt;
  if (nominal < kTwo || nominal > kAce) return std::nullopt;
  return cardIndexOf(lair, nominal);
}

bool continues(const Card& upper, const Card& lower) {
  // Without the Ace test, a King (12) would fit on an Ace (13).
  return upper.nominal == lower.nominal - 1 && lower.nominal != kAce &&
         isRed(upper) != isRed(lower);
}

}  // namespace plenwick::model
