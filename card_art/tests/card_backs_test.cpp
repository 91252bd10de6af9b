/*
 * Checks how a back number becomes a sequence name. Random sources are scripted lambdas or one
 * that fails when called, so the tests see both the resulting name and whether, and with what
 * range, a draw was made.
 */
#include "card_art/card_backs.h"

#include <gtest/gtest.h>

#include "card_art/card_sequences.h"

namespace plenwick::art {
namespace {

// A random source that must not be asked.
std::int64_t noRandom(std::int64_t, std::int64_t) {
  // ADD_FAILURE records the failure but does not leave the function, so a value must still be
  // returned.
  ADD_FAILURE() << "random source used";
  return 1;
}

struct BackCase {
  std::int64_t back;
  const char* expected;
};
void PrintTo(const BackCase& c, std::ostream* os) { *os << "back " << c.back; }


class ArtFixedBacks : public ::testing::TestWithParam<BackCase> {};

TEST_P(ArtFixedBacks, NameTheBackOrTheRareCard) {
  const auto& c = GetParam();
  const std::string name = backSequenceName(c.back, noRandom);
  EXPECT_EQ(name, c.expected);
  // A well-formed name is not enough; it must also have a row in the sequence table.
  EXPECT_NE(findCardSequence(name), nullptr);
}

// Numbers from 101 to 152 stand for rare cards, less 100: 126 gives "rare26".
INSTANTIATE_TEST_SUITE_P(All, ArtFixedBacks,
                         ::testing::Values(BackCase{1, "back1"}, BackCase{13, "back13"}, BackCase{67, "back67"},
                                           BackCase{101, "rare1"}, BackCase{126, "rare26"},
                                           BackCase{152, "rare52"}));

TEST(ArtCardBacks, ZeroDrawsFromOneToSixtySeven) {
  // Zero lies outside the expected bounds, so a source that is never asked fails the checks below.
  std::int64_t askedLo = 0, askedHi = 0;
  auto random = [&](std::int64_t lo, std::int64_t hi) {
    askedLo = lo;
    askedHi = hi;
    return std::int64_t{42};
  };
  EXPECT_EQ(backSequenceName(0, random), "back42");
  EXPECT_EQ(askedLo, 1);
  EXPECT_EQ(askedHi, 67);
}

TEST(ArtCardBacks, ValuesThatNameNoPictureFallBackToARandomBack) {
  int asked = 0;
  auto random = [&](std::int64_t, std::int64_t) {
    ++asked;
    return std::int64_t{7};
  };
  // 68 and 100 are the edges of the gap between backs and rare cards, and 153 is just past the
  // last rare card.
  for (std::int64_t stray : {-5, 68, 100, 153, 999}) EXPECT_EQ(backSequenceName(stray, random), "back7") << stray;
  EXPECT_EQ(asked, 5);
}

}  // namespace
}  // namespace plenwick::art
