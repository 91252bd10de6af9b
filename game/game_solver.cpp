#include "game/game_solver.h"

#include <utility>

#include "game/solver/background_solver.h"

namespace plenwick {

GameSolver::GameSolver() : worker_(std::make_unique<solver::BackgroundSolver>()) {}

// The worker's thread is stopped and joined here.
GameSolver::~GameSolver() = default;

bool GameSolver::busy() const { return worker_->busy(); }

void GameSolver::findDeal(const std::vector<int>& deck, const model::DealRandom& random, int columns,
                          bool unlimitedMove) {
  dealTicket_ = worker_->findDeal(deck, random, columns, unlimitedMove);
}

std::optional<std::vector<int>> GameSolver::takeDeal() {
  poll();
  if (dealTicket_ != 0 && !foundDeal_) worker_->cancel();
  dealTicket_ = 0;
  return std::exchange(foundDeal_, std::nullopt);
}

void GameSolver::positionChanged(solver::Position position, std::size_t depth) {
  // a table below the last one known winnable came back by undo: it is winnable too (the moves
  // made from it led to a winnable table)
  if (lastWinnableDepth_ && depth < *lastWinnableDepth_) lastWinnableDepth_ = depth;
  depth_ = depth;
  verdict_.reset();
  solution_.clear();
  dealTicket_ = 0;  // a deal search still running is over: the cards are out
  pendingCheck_ = worker_->check(std::move(position));
}

bool GameSolver::poll() {
  bool answered = false;
  while (std::optional<solver::BackgroundAnswer> answer = worker_->poll()) {
    if (answer->isDealSearch) {
      if (answer->ticket == dealTicket_ && answer->deal.won) foundDeal_ = answer->deal.deck;
      continue;
    }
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
