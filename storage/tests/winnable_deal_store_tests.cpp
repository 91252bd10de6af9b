/*
 * Checks the stock of decks kept in the game database, each test in a temporary folder of its own.
 * One adds decks under different rules and takes them back after reopening; the other mixes in
 * unusable rows, some written past the store with plain SQL, and expects take() to step over them.
 */
#include "storage/winnable_deal_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "storage/game_database.h"
#include "storage/tests/game_database_connection.h"
#include "storage/tests/store_test_support.h"

namespace plenwick {
namespace {

// Each rotation from 0 to 51 gives a different valid deck, so the content tells which row came
// back: deck(1) is 2, 3, ... 52, 1.
std::vector<int> deck(int rotation) {
  std::vector<int> cards(52);
  std::iota(cards.begin(), cards.end(), 1);
  std::rotate(cards.begin(), cards.begin() + rotation, cards.end());
  return cards;
}

TEST(StorageWinnableDeals, DecksComeBackOldestFirstPerRulesAndSurviveReopening) {
  testing::TempDir dir;
  {
    GameDatabase data(dir.path());
    WinnableDealStore stock(data);
    stock.add(5, false, deck(1));
    stock.add(6, false, deck(2));
    stock.add(5, true, deck(3));
    stock.add(5, false, deck(4));
  }
  GameDatabase data(dir.path());
  WinnableDealStore stock(data);
  EXPECT_EQ(stock.count(5, false), 2);
  EXPECT_EQ(stock.take(5, false), deck(1));
  EXPECT_EQ(stock.take(5, false), deck(4));
  EXPECT_EQ(stock.take(5, false), std::nullopt);
  EXPECT_EQ(stock.take(5, true), deck(3));
  EXPECT_EQ(stock.take(6, false), deck(2));
  EXPECT_EQ(stock.count(6, false), 0);
}

TEST(StorageWinnableDeals, RowsThatAreNotADeckAreDroppedOnTheWay) {
  testing::TempDir dir;
  GameDatabase data(dir.path());
  WinnableDealStore stock(data);
  std::vector<int> twice = deck(0);
  // Card 1 is now there twice and card 2 is missing, so the length alone would not give it away.
  twice[1] = 1;
  stock.add(7, false, twice);
  stock.add(7, false, {1, 2, 3});
  eng::Database& db = testing::GameDatabaseConnection::of(data);
  ASSERT_TRUE(db.exec(R"(INSERT INTO winnable_deals ("columns", "unlimited", "deck") VALUES (7, 0, 'a,b'))").ok());
  // The TEXT column turns this number into the text "12", a deck of one card.
  ASSERT_TRUE(db.exec(R"(INSERT INTO winnable_deals ("columns", "unlimited", "deck") VALUES (7, 0, 12))").ok());
  stock.add(7, false, deck(9));
  EXPECT_EQ(stock.take(7, false), deck(9));
  EXPECT_EQ(stock.count(7, false), 0);
}

}  // namespace
}  // namespace plenwick
