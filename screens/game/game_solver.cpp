#include "screens/game/game_solver.h"

#include <utility>

#include "solver/background_solver.h"

namespace plenwick {

GameSolver::GameSolver()
    : worker_(std::make_unique<solver::BackgroundSolver>()), stockWorker_(std::make_unique<solver::BackgroundSolver>()) {}

// The workers' threads are stopped and joined here.
GameSolver::~GameSolver() = default;

bool GameSolver::busy() const { return worker_->busy() || stockWorker_->busy(); }
bool GameSolver::stockBusy() const { return stockWorker_->busy(); }

void GameSolver::findDealToStock(const std::vector<int>& deck, const model::DealRandom& random, int columns,
                                 bool unlimitedMove) {
  stockWorker_->findDeal(deck, random, columns, unlimitedMove);
}

std::optional<GameSolver::StockedDeal> GameSolver::takeStockedDeal() {
  while (std::optional<solver::BackgroundAnswer> answer = stockWorker_->poll()) {
    if (answer->random) stocked_ = StockedDeal{answer->deal.deck, answer->deal.won, *answer->random};
  }
  return std::exchange(stocked_, std::nullopt);
}

void GameSolver::positionChanged(solver::Position position, std::size_t depth) {
  // a table below the last one known winnable came back by undo: it is winnable too (the moves
  // made from it led to a winnable table)
  if (lastWinnableDepth_ && depth < *lastWinnableDepth_) lastWinnableDepth_ = depth;
  depth_ = depth;
  verdict_.reset();
  solution_.clear();
  pendingCheck_ = worker_->check(std::move(position));
}

bool GameSolver::poll() {
  bool answered = false;
  while (std::optional<solver::BackgroundAnswer> answer = worker_->poll()) {
    if (answer->ticket != pendingCheck_) continue;  // an older table's
    pendingCheck_ = 0;
    verdict_ = answer->result.verdict;
    solution_ = answer->result.moves;
    if (*verdict_ == solver::Verdict::winnable) lastWinnableDepth_ = depth_;
    answered = true;
  }
  return answered;
}

std::size_t GameSolver::stepsBackToWinnable() const {
  if (verdict_ != solver::Verdict::notWinnable || !lastWinnableDepth_ || *lastWinnableDepth_ >= depth_) return 0;
  return depth_ - *lastWinnableDepth_;
}

}  // namespace plenwick
