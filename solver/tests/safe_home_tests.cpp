// The rule by which the search sends a card home at once, on hand-made foundation counts: a
// card goes only when no card that could still lie on it (or come back off a foundation to
// lie on it) is left out.
#include <gtest/gtest.h>

#include "solver/board.h"
#include "solver/tests/solver_fixture.h"

namespace plenwick::solver::testing {
namespace {

struct SafeCase {
  const char* card;
  std::array<std::uint8_t, 4> home;  // hearts, diamonds, clubs, spades
  bool safe;
  const char* why;
};

const SafeCase kSafeCases[] = {
    {"AH", {0, 0, 0, 0}, true, "nothing lies on an Ace"},
    {"2S", {0, 0, 0, 1}, true, "nothing lies on a Two"},
    {"3H", {2, 0, 1, 2}, false, "the Two of clubs is out and could lie on it"},
    {"3H", {2, 0, 2, 2}, true, "both black Twos are home"},
    {"5H", {4, 2, 4, 4}, false, "a black Four could come back to take the Three of diamonds"},
    {"5H", {4, 3, 4, 4}, true, "the black Fours are home and so is the red Three they could take"},
    {"5S", {4, 4, 2, 4}, false, "the red Fours are home but the Three of clubs is out"},
    {"5S", {3, 4, 4, 4}, false, "the Four of hearts is out"},
    {"KD", {11, 12, 11, 11}, false, "the black Queens are out"},
    {"KD", {12, 12, 12, 12}, true, "the black Queens and the Jack of hearts are home"},
};

TEST(SafeHome, ACardGoesHomeAtOnceOnlyWhenNoCardLeftOutCanNeedIt) {
  for (const SafeCase& c : kSafeCases) {
    SCOPED_TRACE(std::string(c.card) + ": " + c.why);
    const int cardIndex = card(c.card);
    ASSERT_EQ(detail::homeRank(cardIndex), c.home[static_cast<std::size_t>(detail::suitOf(cardIndex))] + 1)
        << "the case itself: the card must be next on its foundation";
    EXPECT_EQ(detail::isSafeHome(cardIndex, c.home), c.safe);
  }
}

}  // namespace
}  // namespace plenwick::solver::testing
