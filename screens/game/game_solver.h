#pragma once
// The solver at the game's side, off the event thread: winnable deals looked for to stock, and
// after every change of the table a check whether it can still be won,
// whose solution gives the hint and the demo's moves. Answers are collected once a frame; the
// frame never waits for the worker.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/dump_value.h"
#include "model/deal.h"
#include "solver/solver.h"

namespace plenwick::solver {
class BackgroundSolver;
}

namespace plenwick {

class GameSolver {
 public:
  GameSolver();
  ~GameSolver();
  GameSolver(const GameSolver&) = delete;
  GameSolver& operator=(const GameSolver&) = delete;

  // Looks, on a worker of its own, for a deal the solver wins, from this deck and the random
  // source as it stands after the deck's shuffle: one more deal for the stock of winnable deals.
  void findDealToStock(const std::vector<int>& deck, const model::DealRandom& random, int columns,
                       bool unlimitedMove);
  struct StockedDeal {
    std::vector<int> deck;     // the last tried
    bool won = false;          // false when every reshuffle of the search was passed over
    model::DealRandom random;  // after the last shuffle tried, to go on with
  };
  // The answer of the search for the stock, once.
  std::optional<StockedDeal> takeStockedDeal();

  // The table changed (`depth` undo steps from the screen's first position): a new check.
  void positionChanged(solver::Position position, std::size_t depth);
  // Collects what the worker answered; true when a verdict of the current table came in.
  bool poll();

  bool checking() const { return pendingCheck_ != 0; }
  // A worker is at a job (its answer is collected at the next frame).
  bool busy() const;
  bool stockBusy() const;
  // The verdict of the table as it stands, once its check has answered.
  std::optional<solver::Verdict> verdict() const { return verdict_; }
  // The rest of a win from the current table; empty unless it is known to be winnable.
  const std::vector<solver::SolverMove>& solution() const { return solution_; }
  // How many undo steps lead back to the last table known to be winnable; 0 when there is none
  // or the current one is not known to be lost.
  std::size_t stepsBackToWinnable() const;

  eng::DumpValue dump() const;

 private:
  std::unique_ptr<solver::BackgroundSolver> worker_, stockWorker_;
  std::optional<StockedDeal> stocked_;
  std::uint64_t pendingCheck_ = 0;
  std::size_t depth_ = 0;
  std::optional<solver::Verdict> verdict_;
  std::vector<solver::SolverMove> solution_;
  std::optional<std::size_t> lastWinnableDepth_;
};

}  // namespace plenwick
