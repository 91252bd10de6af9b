// The random source, the 300-step shuffle and how the deal spreads the pack.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "model/deal.h"

namespace plenwick::model {
namespace {

// The same order in which a new Table fills its deck.
std::vector<int> freshDeck() {
  std::vector<int> deck(kCardCount);
  std::iota(deck.begin(), deck.end(), 1);
  return deck;
}

// The range has 15 + 15 + 1 = 31 values, so 2000 draws give about 64 for each. The fixed seed
// makes the result repeatable, and both ends must turn up.
TEST(ModelDealRandom, DrawsEveryWholeNumberOfTheRangeAndNothingElse) {
  DealRandom random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = random.between(-15, 15);
    ASSERT_GE(value, -15);
    ASSERT_LE(value, 15);
    seen.insert(value);
  }
  EXPECT_EQ(seen.size(), 31u);
}

// Seeds that differ by just 1 must already give different orders.
TEST(ModelShuffle, SameSeedGivesSameOrderAndOtherSeedsDiffer) {
  std::vector<int> first = freshDeck(), second = freshDeck(), other = freshDeck();
  DealRandom a(1700000000), b(1700000000), c(1700000001);
  shuffleDeck(first, a);
  shuffleDeck(second, b);
  shuffleDeck(other, c);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
  std::vector<int> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, freshDeck()) << "a shuffle keeps every card once";
}

TEST(ModelShuffle, MovesOnePickedCardToTheTopInEachOfThreeHundredSteps) {
  // Replaying the draws by hand: each step takes the card at the drawn place to the end.
  DealRandom shuffled(42), replay(42);
  std::vector<int> deck = freshDeck();
  shuffleDeck(deck, shuffled);
  std::vector<int> expected = freshDeck();
  for (int step = 0; step < 300; ++step) {
    // The card count is back at 52 after each step, so the range 0..51 stays right throughout.
    const auto place = static_cast<std::size_t>(replay.between(0, 51));
    const int card = expected[place];
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(place));
    expected.push_back(card);
  }
  EXPECT_EQ(deck, expected);
  // One more draw from both sources shows whether they are still in step; a shuffle with more or
  // fewer draws would have left them at different points.
  EXPECT_EQ(shuffled.between(0, 1 << 30), replay.between(0, 1 << 30)) << "exactly 300 draws";
}

// The remainder of 52 over the columns goes to the last ones: with 7 columns 52 = 7 * 7 + 3, so
// the last three get 8 cards.
TEST(ModelDealShare, LongerColumnsComeLast) {
  struct Case { int columns; std::vector<int> shares; };
  const Case cases[] = {
      {8, {6, 6, 6, 6, 7, 7, 7, 7}},
      {7, {7, 7, 7, 7, 8, 8, 8}},
      {6, {8, 8, 9, 9, 9, 9}},
      {5, {10, 10, 10, 11, 11}},
  };
  for (const Case& c : cases) {
    std::vector<int> shares;
    for (int i = 1; i <= c.columns; ++i) shares.push_back(dealShare(c.columns, i));
    EXPECT_EQ(shares, c.shares) << c.columns << " columns";
  }
}

TEST(ModelDealColumns, EmptiesTheDeckTopFirstAndOpensEachColumnsLastCard) {
  for (int columns : {5, 6, 7, 8}) {
    Table table;
    DealRandom random(99);
    shuffleDeck(table.deckOrder(), random);
    // A copy and not a reference, because dealColumns empties this pile.
    const std::vector<int> deckBefore = table.pile(deckPile());
    const std::vector<DealtCard> order = dealColumns(table, columns);

    EXPECT_TRUE(table.pile(deckPile()).empty());
    // Stops the test here on a wrong size, since the loops below index into order.
    ASSERT_EQ(order.size(), 52u);
    for (std::size_t k = 0; k < order.size(); ++k) {
      EXPECT_EQ(order[k].cardIndex, deckBefore[deckBefore.size() - 1 - k]) << "cards come off the top";
    }
    // Number of cards in the columns already checked, which is where the current column starts in
    // order. With 5 columns, column 2 starts at order[10].
    std::size_t dealt = 0;
    // Runs over all eight columns so that those not dealt into are checked to be empty.
    for (int i = 1; i <= kColumnCount; ++i) {
      const std::vector<int>& pile = table.pile(column(i));
      ASSERT_EQ(static_cast<int>(pile.size()), i <= columns ? dealShare(columns, i) : 0);
      for (std::size_t k = 0; k < pile.size(); ++k) {
        const Card& card = table.card(pile[k]);
        EXPECT_EQ(card.pile(), column(i));
        EXPECT_EQ(card.state, k + 1 == pile.size() ? CardState::opened : CardState::closed);
        // Each column takes its whole share before the next, first card lowest.
        EXPECT_EQ(order[dealt + k].cardIndex, pile[k]);
        EXPECT_EQ(order[dealt + k].column, i);
      }
      dealt += pile.size();
    }
  }
}

}  // namespace
}  // namespace plenwick::model
