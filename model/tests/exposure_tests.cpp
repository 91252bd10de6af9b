// The exposure state of column cards and the win test.
#include <gtest/gtest.h>

#include "model/exposure.h"
#include "model/tests/table_layout.h"

namespace plenwick::model {
namespace {

using testing::cardOf;
using testing::codesOf;
using testing::fullFoundation;
using testing::tableOf;

// Builds tables from short card codes, runs updateExposure or the win test on them, and compares
// the resulting codes and returned card indexes. A code is the suit digit followed by the rank, 12
// for a King and 13 for an Ace, with a trailing plus for an opened card. Piles are listed bottom
// first. updateExposure changes the table in place and returns just the cards it newly opened, so
// the column tests look at both results.
struct ExposureCase {
  std::vector<std::string> before;
  std::vector<std::string> after;
  std::vector<std::string> exposed;
  const char* why;
};

TEST(ModelExposureUpdate, ClosesBrokenCardsAndOpensClosedTops) {
  // In {16+, 35+, 23+, 41} the closed top 41 opens and is reported. 23 and 35 close because the
  // card on each does not continue it, yet 16 stays opened: 35 still fits on it, even though 35
  // itself closes.
  const ExposureCase cases[] = {
      {{"412", "15+"}, {"412", "15+"}, {}, "a closed card stays closed under anything"},
      {{"412+"}, {"412+"}, {}, "an opened top stays opened"},
      {{"412"}, {"412+"}, {"412"}, "a closed top opens: an exposure"},
      {{"19+", "48+"}, {"19+", "48+"}, {}, "a black Nine on an opened red Ten keeps it opened"},
      {{"412+", "15+"}, {"412", "15+"}, {}, "a Five on an opened King closes it"},
      {{"19+", "38+"}, {"19+", "38+"}, {}, "any black Nine keeps a red Ten"},
      {{"19+", "28+"}, {"19", "28+"}, {}, "a red Nine on a red Ten closes it"},
      {{"113+", "412+"}, {"113+", "412+"}, {}, "numbers only: a King on an Ace keeps it opened"},
      {{"15+", "24+", "33"}, {"15", "24+", "33+"}, {"33"}, "each card is judged by the one on it"},
      {{"16+", "35+", "23+", "41"}, {"16+", "35", "23", "41+"}, {"41"}, "a broken run closes below the break"},
  };
  for (const ExposureCase& c : cases) {
    Table table = tableOf({{column(3), c.before}});
    const std::vector<int> exposed = updateExposure(table);
    EXPECT_EQ(codesOf(table, column(3)), c.after) << c.why;
    std::vector<int> expectedExposed;
    for (const std::string& code : c.exposed) expectedExposed.push_back(cardOf(code));
    EXPECT_EQ(exposed, expectedExposed) << c.why;
  }
}

TEST(ModelExposureUpdate, LeavesCellAndFoundationCardsAsTheyAre) {
  Table table = tableOf({{stashSlot(5), {"412"}}, {stashSlot(4), {"113+", "11"}}});
  EXPECT_TRUE(updateExposure(table).empty());
  EXPECT_EQ(codesOf(table, stashSlot(5)), (std::vector<std::string>{"412"}));
  EXPECT_EQ(codesOf(table, stashSlot(4)), (std::vector<std::string>{"113+", "11"}));
}

TEST(ModelExposureUpdate, ReportsExposuresInColumnOrder) {
  // The piles are listed as columns 6, 2, 1, but the result follows the column number.
  Table table = tableOf({{column(6), {"11"}}, {column(2), {"412+", "22"}}, {column(1), {"33"}}});
  EXPECT_EQ(updateExposure(table), (std::vector<int>{cardOf("33"), cardOf("22"), cardOf("11")}));
}

TEST(ModelWinTest, NeedsThirteenCardsOnEachFoundation) {
  testing::Layout full{{stashSlot(1), fullFoundation(kSpades)},
                       {stashSlot(2), fullFoundation(kClubs)},
                       {stashSlot(3), fullFoundation(kDiamonds)},
                       {stashSlot(4), fullFoundation(kHearts)}};
  EXPECT_TRUE(isWon(tableOf(full)));
  EXPECT_EQ(foundationCardCount(tableOf(full)), 52);

  testing::Layout oneShort = full;
  // Entry 3 is slot 4. It keeps twelve cards, and the card in cell 5 does not count: 3 * 13 + 12 =
  // 51.
  oneShort[3].second.pop_back();
  oneShort.push_back({stashSlot(5), {"112"}});
  EXPECT_FALSE(isWon(tableOf(oneShort)));
  EXPECT_EQ(foundationCardCount(tableOf(oneShort)), 51);
}

}  // namespace
}  // namespace plenwick::model
