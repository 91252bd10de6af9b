// The dump members of the solver's assistance: the verdict, the hint and the demo.
#include "screens/game/game_assist.h"
#include "screens/game/game_solver.h"
#include "screens/game/hint_view.h"

#include <string>

#include "engine/core/dump_value.h"
#include "model/card.h"
#include "model/pile.h"
#include "solver/solver.h"

namespace plenwick {

namespace {

// Gives the kind's text, a space and the index, so piles of one kind stay apart.
std::string pileName(const model::PileRef& p) {
  return std::string(model::positionText(p.kind)) + " " + std::to_string(p.index);
}

}  // namespace

// Adds to the solver's own object, so checking and verdict sit beside the demo flag, while the
// hint is nested under its own key. The demo also counts when it is wanted but not yet running.
eng::DumpValue GameAssist::dump() const {
  return solver_.dump()
      .set("hint", hint_.dump())
      .set("hintWanted", hintWanted_)
      .set("demo", demoRunning_ || demoWanted_);
}

// Without a verdict the member is still present, holding an empty value.
eng::DumpValue GameSolver::dump() const {
  return eng::DumpValue::object()
      .set("checking", checking())
      .set("verdict", verdict_ ? eng::DumpValue(solver::verdictText(*verdict_)) : eng::DumpValue())
      .set("solutionLength", solution_.size())
      .set("stepsBackToWinnable", stepsBackToWinnable());
}

// A message can be dumped without a move; card and target are then empty values.
eng::DumpValue HintView::dump() const {
  return eng::DumpValue::object()
      .set("shown", shown())
      .set("card", move_ ? eng::DumpValue(model::cardCode(model_.card(move_->cardIndex))) : eng::DumpValue())
      .set("to", move_ ? eng::DumpValue(pileName(move_->to)) : eng::DumpValue())
      .set("message", message_);
}

}  // namespace plenwick
