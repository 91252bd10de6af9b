#pragma once
// A hint on the table: the run to move grows a little inside a gold outline, and a ghost of its
// card slides to the pile it may go to; or, when there is no move to show, a short message.
// Any move or drag takes the hint away at once.
#include <memory>
#include <optional>
#include <string>

#include "context/app_context.h"
#include "engine/core/dump_value.h"
#include "engine/core/tweens.h"
#include "solver/solver.h"
#include "screens/game/table_view.h"

namespace plenwick {

class HintView {
 public:
  HintView(AppContext& app, TableView& table, const model::Table& model, eng::Group& layer)
      : app_(app), table_(table), model_(model), layer_(layer) {}

  void show(const solver::SolverMove& move);
  void showMessage(const std::string& text);
  void clear();
  bool shown() const { return move_.has_value() || !message_.empty(); }
  // {"shown", "card", "to", "message"}
  eng::DumpValue dump() const;

 private:
  std::vector<int> runOf(const solver::SolverMove& move) const;

  AppContext& app_;
  TableView& table_;
  const model::Table& model_;
  eng::Group& layer_;
  std::shared_ptr<eng::Group> group_;
  std::unique_ptr<CardView> ghost_;
  std::optional<solver::SolverMove> move_;
  struct Lift {
    int cardIndex;
    eng::TweenHandle tween;
  };
  std::vector<Lift> lifts_;  // the run as it was lifted, with the tween that grew each card
  std::string message_;
};

}  // namespace plenwick
