#pragma once
// The game screen's winnable deals: with "winnable deals" on, a new game is dealt from the stock
// of deals the solver proved winnable (or from the few proven ones built in, so that the deal
// waits for nothing), and while it is played the solver looks for more, each search going on
// from the deal last stocked, until the stock holds enough for the next games.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "model/deal.h"
#include "model/game_options.h"

namespace plenwick {

class GameDatabase;
class GameSolver;

class WinnableStock {
 public:
  // `db` may be null: the built-in deals are dealt then, and nothing is stocked.
  WinnableStock(GameDatabase* db, const model::GameOptions& options) : db_(db), options_(options) {}

  // Takes this game's deal; the stock is filled on from `deck` as shuffled and `random` as it
  // stands now. `now` seeds the choice among the built-in deals.
  void takeDeal(const std::vector<int>& deck, const model::DealRandom& random, std::int64_t now);
  // The deck taken for this game; null when winnable deals are off.
  const std::vector<int>* deal() const { return deal_ ? &*deal_ : nullptr; }
  // Once a frame: a deal found goes into the stock, and the next search starts while the stock
  // is short.
  void fill(GameSolver& solver);
  // The stock holds all it keeps: the background search has stopped for now.
  bool full() const { return full_; }

 private:
  GameDatabase* db_;
  const model::GameOptions& options_;
  std::optional<std::vector<int>> deal_;
  // the deck and random source the stock is filled on from
  std::optional<std::pair<std::vector<int>, model::DealRandom>> from_;
  bool full_ = false;
};

}  // namespace plenwick
