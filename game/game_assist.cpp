/*
 * Answers requests for a hint, a demo or a way back to a winnable position from the solver's
 * verdict on the table. tableChanged() hands the new position to the solver, and frame() polls it
 * until a verdict arrives. A hint or demo asked for during the check is remembered in a flag and
 * served by onVerdict(). The demo plays its own copy of the solution, one timed move after
 * another.
 */
#include "game/game_assist.h"


#include "game/game_tuning.h"

namespace plenwick {

GameAssist::GameAssist(AppContext& app, TableView& table, const model::Table& model, eng::Group& hintLayer,
                       AssistHooks hooks)
    : app_(app), hooks_(std::move(hooks)), hint_(app, table, model, hintLayer) {}

void GameAssist::tableChanged() {
  hint_.clear();
  hooks_.showLostMark(false);
  solver_.positionChanged(hooks_.position(), hooks_.depth());
}

void GameAssist::frame() {
  if (solver_.poll()) onVerdict();
}

void GameAssist::onVerdict() {
  hooks_.showLostMark(solver_.verdict() == solver::Verdict::notWinnable);
  if (hintWanted_) showHint();
  if (demoWanted_) startDemo();
}

void GameAssist::requestHint() {
  if (!hooks_.playing()) return;
  hintWanted_ = solver_.checking();  // shown as soon as the check answers
  if (!hintWanted_) showHint();
}

void GameAssist::showHint() {
  hintWanted_ = false;
  if (!hooks_.playing()) return;
  const std::optional<solver::Verdict> verdict = solver_.verdict();
  // A winnable verdict with an empty solution has no first move to show and ends at hint_none, as
  // a missing verdict does.
  if (verdict == solver::Verdict::winnable && !solver_.solution().empty()) hint_.show(solver_.solution().front());
  else if (verdict == solver::Verdict::notWinnable)
    hint_.showMessage(app_.text(hooks_.atDealStart && hooks_.atDealStart() ? "hint_deal_lost" : "hint_lost"));
  else hint_.showMessage(app_.text("hint_none"));
}

void GameAssist::startDemo() {
  demoWanted_ = false;
  if (demoRunning_ || !hooks_.playing()) return;
  if (solver_.checking()) {
    demoWanted_ = true;
    return;
  }
  if (solver_.verdict() != solver::Verdict::winnable) {
    showHint();  // says why there is nothing to play
    return;
  }
  demo_ = solver_.solution();
  demoNext_ = 0;
  demoRunning_ = true;
  hint_.clear();
  hooks_.after(tuning::kDemoStep, [this] { playNextDemoMove(); });
}

void GameAssist::playNextDemoMove() {
  // stopDemo() does not cancel the timer already set, so its late call must end here.
  if (!demoRunning_) return;
  // A refused move ends the demo, since the rest of the solution builds on it.
  if (demoNext_ >= demo_.size() || !hooks_.playing() || !hooks_.playMove(demo_[demoNext_])) {
    stopDemo();
    return;
  }
  ++demoNext_;
  if (demoNext_ < demo_.size()) hooks_.after(tuning::kDemoStep, [this] { playNextDemoMove(); });
  else stopDemo();
}

void GameAssist::stopDemo() {
  demoRunning_ = demoWanted_ = false;
  demo_.clear();
  demoNext_ = 0;
}

void GameAssist::offerUndoToWinnable() {
  const std::size_t steps = solver_.stepsBackToWinnable();
  if (steps == 0 || !hooks_.playing()) return;
  hooks_.ask("undo_to_winnable", [this, steps] {
    for (std::size_t i = 0; i < steps && hooks_.undo(); ++i) {
    }
  });
}

}  // namespace plenwick
