/*
 * Turns the solver's verdict on the current table into a hint, the lost mark or a demo. A table
 * change starts a new check and frame() polls for its answer; a hint or demo asked for meanwhile
 * waits as a flag that onVerdict() serves. The demo then plays its own copy of the solution, each
 * move scheduling the next through the timer hook.
 */
#include "screens/game/game_assist.h"

#include <algorithm>

#include "screens/game/game_tuning.h"

namespace plenwick {

namespace {

// Set once the player has been told what the lost mark means.
constexpr SettingName kLostMarkExplainedKey = "lost_mark_explained";

// Foundations are numbered among the stash slots, so the pile kind alone does not tell a card
// going home.
bool isSingleMoveHome(const solver::SolverMove& move) {
  return move.count == 1 && move.to.kind == model::PileKind::stash && model::isFoundation(move.to.index);
}

}  // namespace

GameAssist::GameAssist(AppContext& app, TableView& table, const model::Table& model, eng::Group& hintLayer,
                       bool hintsOn, AssistHooks hooks)
    : app_(app), hooks_(std::move(hooks)), hint_(app, table, model, hintLayer), hintsOn_(hintsOn) {}

void GameAssist::tableChanged() {
  // Hint and mark belong to the former table, so they go before the new check; a hint still waited
  // for stays wanted and is answered for the new table.
  hint_.clear();
  hooks_.showLostMark(false);
  solver_.positionChanged(hooks_.position(), hooks_.depth());
}

void GameAssist::frame() {
  if (solver_.poll()) onVerdict();
}

void GameAssist::onVerdict() {
  const bool lost = hintsOn_ && solver_.verdict() == solver::Verdict::notWinnable;
  hooks_.showLostMark(lost);
  if (lost) explainLostMarkOnce();
  if (hintWanted_) showHint();
  if (demoWanted_) startDemo();
}

void GameAssist::explainLostMarkOnce() {
  SettingsPort& settings = app_.settings();
  if (asInt(settings.get(kLostMarkExplainedKey)) == 1) return;
  settings.set(kLostMarkExplainedKey, std::int64_t{1});
  hint_.showMessage(app_.text("lost_mark_explained"));
}

void GameAssist::requestHint() {
  if (!hintsOn_ || !hooks_.playing()) return;
  hintWanted_ = solver_.checking();  // shown as soon as the check answers
  if (!hintWanted_) showHint();
}

void GameAssist::showHint() {
  hintWanted_ = false;
  if (!hooks_.playing()) return;
  const std::optional<solver::Verdict> verdict = solver_.verdict();
  // A winnable table with an empty solution has no first move to show and ends at "hint_none", as
  // does a missing verdict.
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
  scheduleDemoMove();
}

// One move a step; once nothing but single cards home is left, they go in quick succession.
void GameAssist::scheduleDemoMove() {
  // With five moves left and the last three going home, the waits before indices 0 and 1 are
  // kDemoStep, those before 2, 3 and 4 kDemoFlourishStep. The first move takes the normal step
  // even when all go home.
  const bool flourish = std::all_of(demo_.begin() + static_cast<std::ptrdiff_t>(demoNext_), demo_.end(), isSingleMoveHome);
  hooks_.after(flourish && demoNext_ > 0 ? tuning::kDemoFlourishStep : tuning::kDemoStep, [this] { playNextDemoMove(); });
}

void GameAssist::playNextDemoMove() {
  // stopDemo() cancels no timer, so a step scheduled earlier can still arrive here after the stop.
  if (!demoRunning_) return;
  if (demoNext_ >= demo_.size() || !hooks_.playing() || !hooks_.playMove(demo_[demoNext_])) {
    stopDemo();
    return;
  }
  demoPlayed_ = true;
  ++demoNext_;
  if (demoNext_ < demo_.size()) scheduleDemoMove();
  else stopDemo();
}

void GameAssist::stopDemo(bool say) {
  if (say && demoRunning_) hint_.showMessage(app_.text("demo_stopped"));
  demoRunning_ = demoWanted_ = false;
  demo_.clear();
  demoNext_ = 0;
}

void GameAssist::offerUndoToWinnable() {
  const std::size_t steps = solver_.stepsBackToWinnable();
  if (!hintsOn_ || steps == 0 || !hooks_.playing()) return;
  hooks_.ask("undo_to_winnable", [this, steps] {
    // The undo runs in the loop's condition: with steps at 3 it makes at most three, and ends at
    // the first that fails.
    for (std::size_t i = 0; i < steps && hooks_.undo(); ++i) {
    }
  });
}

}  // namespace plenwick
