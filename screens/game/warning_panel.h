#pragma once
// The move-limit warning: a panel that rises from below the screen with the counts of empty
// columns and cells and the number of cards that may move together, then leaves again. A
// second warning within a second of the first is not shown.
#include <memory>

#include "engine/core/display.h"
#include "model/move_rules.h"
#include "context/app_context.h"

namespace plenwick {

class WarningPanel {
 public:
  WarningPanel(AppContext& app, eng::Group& layer) : app_(app), layer_(layer) {}

  // `warnAvailableMoves`: shows the panel for these counts unless one was shown within the last second.
  void show(const model::MoveCapacity& capacity);

  bool active() const { return active_; }  // within the second after a warning
  bool shown() const { return panel_ && !panel_->isRemoved() && panel_->alpha > 0; }

 private:
  void build(const model::MoveCapacity& capacity, int limit);

  AppContext& app_;
  eng::Group& layer_;
  std::shared_ptr<eng::Group> panel_;
  bool active_ = false;
};

}  // namespace plenwick
