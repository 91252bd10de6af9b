/*
 * takeDeal() sets the starting point without which fill() does nothing, and each fill() call
 * collects at most one finished search before it starts the next or marks the stock full.
 */
#include "screens/game/winnable_stock.h"

#include "screens/game/game_solver.h"
#include "screens/game/game_tuning.h"
#include "solver/winnable_deal.h"
#include "storage/game_database.h"
#include "storage/winnable_deal_store.h"

namespace plenwick {

void WinnableStock::takeDeal(const std::vector<int>& deck, const model::DealRandom& random, std::int64_t now) {
  from_.emplace(deck, random);
  if (db_) deal_ = WinnableDealStore(*db_).take(options_.columns, options_.unlimitedMove);
  // Reached without a database and also when the stock has no deal for these options.
  if (!deal_) deal_ = solver::provenWinnableDeck(options_.columns, static_cast<std::uint64_t>(now));
}

void WinnableStock::fill(GameSolver& solver) {
  if (!from_ || !db_ || full_) return;
  if (solver.stockBusy()) return;
  WinnableDealStore stock(*db_);
  if (std::optional<GameSolver::StockedDeal> found = solver.takeStockedDeal()) {
    if (found->won) stock.add(options_.columns, options_.unlimitedMove, found->deck);
    // Moves on even when the deal was not won; otherwise the next search would shuffle from the
    // same start and meet the same deal again.
    from_.emplace(found->deck, found->random);
  }
  if (stock.count(options_.columns, options_.unlimitedMove) >= tuning::kWinnableStock) {
    full_ = true;
    return;
  }
  model::DealRandom random = from_->second;
  std::vector<int> deck = from_->first;
  model::shuffleDeck(deck, random);  // past the deal last stocked
  solver.findDealToStock(deck, random, options_.columns, options_.unlimitedMove);
}

}  // namespace plenwick
