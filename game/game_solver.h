#pragma once
// The solver at the game's side, off the event thread: a winnable deal looked for while the
// screen is built, and after every change of the table a check whether it can still be won,
// whose solution gives the hint and the demo's moves. Answers are collected once a frame; the
// frame never waits for the worker.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/dump_value.h"
#include "game/model/deal.h"
#include "game/solver/solver.h"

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

  // Looks for a deal the solver wins, from this deck and the random source as it stands after
  // the deck's shuffle (one seed, one deal).
  void findDeal(const std::vector<int>& deck, const model::DealRandom& random, int columns, bool unlimitedMove);
  // The deal found, once, when it came in time; afterwards (or if none was won) nothing. The
  // search stops: a deal not found by now is not waited for.
  std::optional<std::vector<int>> takeDeal();

  // The table changed (`depth` undo steps from the screen's first position): a new check.
  void positionChanged(solver::Position position, std::size_t depth);
  // Collects what the worker answered; true when a verdict of the current table came in.
  bool poll();

  bool checking() const { return pendingCheck_ != 0; }
  // The worker is at a job (its answer is collected at the next frame).
  bool busy() const;
  // The verdict of the table as it stands, once its check has answered.
  std::optional<solver::Verdict> verdict() const { return verdict_; }
  // The rest of a win from the current table; empty unless it is known to be winnable.
  const std::vector<solver::SolverMove>& solution() const { return solution_; }
  // How many undo steps lead back to the last table known to be winnable; 0 when there is none
  // or the current one is not known to be lost.
  std::size_t stepsBackToWinnable() const;

  eng::DumpValue dump() const;

 private:
  std::unique_ptr<solver::BackgroundSolver> worker_;
  std::uint64_t dealTicket_ = 0;
  std::optional<std::vector<int>> foundDeal_;
  std::uint64_t pendingCheck_ = 0;
  std::size_t depth_ = 0;
  std::optional<solver::Verdict> verdict_;
  std::vector<solver::SolverMove> solution_;
  std::optional<std::size_t> lastWinnableDepth_;
};

}  // namespace plenwick
