#pragma once
// What the solver gives the player on the game screen: a winnable deal, a hint when asked, the
// mark of a game that can no longer be won with the offer to undo back to where it still could
// (these three only with the "hints" setting), and the demo, which plays the rest of the game one
// move at a time through the player's own move path, the last cards home in one quick run. The
// scene hands in what it owns through the hooks.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/dump_value.h"
#include "screens/game/game_solver.h"
#include "screens/game/hint_view.h"

namespace plenwick {

struct AssistHooks {
  std::function<solver::Position()> position;      // the table and its rules as they stand
  std::function<std::size_t()> depth;              // undo steps recorded since the screen's first table
  std::function<bool(const solver::SolverMove&)> playMove;  // the drop path; false when refused
  std::function<bool()> undo;                      // one undo; false when none could be made
  std::function<void(const std::string& messageKey, std::function<void()> action)> ask;
  std::function<void(bool)> showLostMark;
  std::function<bool()> playing;                   // the player may move: no victory, no drag
  std::function<bool()> atDealStart;               // no card has left the place its deal gave it
  std::function<void(double ms, std::function<void()> fn)> after;  // a timer of the screen's timetable
};

class GameAssist {
 public:
  GameAssist(AppContext& app, TableView& table, const model::Table& model, eng::Group& hintLayer, bool hintsOn,
             AssistHooks hooks);

  GameSolver& solver() { return solver_; }
  // After every change of the table: the hint goes, a new check begins.
  void tableChanged();
  // Once a frame: the worker's answers.
  void frame();

  void requestHint();
  void startDemo();
  // Stops the demo; `say` tells the player so when it was running.
  void stopDemo(bool say = false);
  bool demoRunning() const { return demoRunning_; }
  // The demo has made a move in this game screen: its win is not the player's.
  bool demoPlayed() const { return demoPlayed_; }
  // The lost mark was tapped: undo back to the last winnable table, once the player agrees.
  void offerUndoToWinnable();
  void clearHint() { hint_.clear(); }

  eng::DumpValue dump() const;

 private:
  void onVerdict();
  void showHint();
  void playNextDemoMove();
  void scheduleDemoMove();
  void explainLostMarkOnce();

  AppContext& app_;
  AssistHooks hooks_;
  GameSolver solver_;
  HintView hint_;
  const bool hintsOn_;
  bool hintWanted_ = false, demoWanted_ = false, demoRunning_ = false, demoPlayed_ = false;
  std::vector<solver::SolverMove> demo_;
  std::size_t demoNext_ = 0;
};

}  // namespace plenwick
