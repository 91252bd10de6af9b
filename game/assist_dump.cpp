// The dump members of the solver's assistance: the verdict, the hint and the demo.
#include "game/game_assist.h"
#include "game/game_solver.h"
#include "game/hint_view.h"

#include <string>
#include <nlohmann/json.hpp>

#include "game/model/card.h"
#include "game/model/pile.h"
#include "game/solver/solver.h"

namespace plenwick {

namespace {

// The index follows the kind's text after one space, so the name of a pile with index 3 ends in "
// 3".
std::string pileName(const model::PileRef& p) {
  return std::string(model::positionText(p.kind)) + " " + std::to_string(p.index);
}

}  // namespace

nlohmann::json GameAssist::dump() const {
  nlohmann::json j = solver_.dump();
  j["hint"] = hint_.dump();
  j["hintWanted"] = hintWanted_;
  // True while moves are being played and also while a wanted demo waits for the solver's check,
  // so the two states look alike here.
  j["demo"] = demoRunning_ || demoWanted_;
  return j;
}

nlohmann::json GameSolver::dump() const {
  nlohmann::json j;
  j["checking"] = checking();
  // JSON null stands for having no verdict, so it cannot be mistaken for a verdict's text.
  j["verdict"] = verdict_ ? nlohmann::json(solver::verdictText(*verdict_)) : nlohmann::json();
  j["solutionLength"] = solution_.size();
  j["stepsBackToWinnable"] = stepsBackToWinnable();
  return j;
}

nlohmann::json HintView::dump() const {
  nlohmann::json j;
  j["shown"] = shown();
  // The card and its target depend on the same move_, so both are null when the view holds no
  // move.
  j["card"] = move_ ? nlohmann::json(model::cardCode(model_.card(move_->cardIndex))) : nlohmann::json();
  j["to"] = move_ ? nlohmann::json(pileName(move_->to)) : nlohmann::json();
  j["message"] = message_;
  return j;
}

}  // namespace plenwick
