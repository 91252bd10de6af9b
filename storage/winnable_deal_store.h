#pragma once
// The stock of deals the solver has won, kept in the local game database per number of columns
// and move rule, so that a player who asks for winnable deals gets one at once: the game takes
// the oldest and fills the stock again in the background.
#include <cstdint>
#include <optional>
#include <vector>

namespace plenwick {

class GameDatabase;

class WinnableDealStore {
 public:
  // Creates the stock's table in the database when it has none.
  explicit WinnableDealStore(GameDatabase& database);

  // A deck in cardIndex order, as it is dealt.
  void add(int columns, bool unlimitedMove, const std::vector<int>& deck);
  // The oldest deck stocked for these rules, taken out of the stock; a row that does not hold
  // the 52 cards once each is dropped on the way.
  std::optional<std::vector<int>> take(int columns, bool unlimitedMove);
  int count(int columns, bool unlimitedMove);

 private:
  GameDatabase& database_;
};

}  // namespace plenwick
