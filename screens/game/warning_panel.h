#pragma once
// The move-limit warning: a panel that rises from below the screen with the counts of empty
// columns and cells and the number of cards that may move together, then leaves again. A
// second warning within a second of the first is not shown.
#include <memory>

#include "engine/core/display.h"
#include "engine/core/dump_value.h"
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
  // The screen took another size: a panel on its way stays centred and rises from the new bottom.
  void fitScreen();
  // Where the panel's picture is centred on the screen now, or null while none shows.
  eng::DumpValue dumpPlace() const;

 private:
  void build(const model::MoveCapacity& capacity, int limit);

  AppContext& app_;
  eng::Group& layer_;
  std::shared_ptr<eng::Group> panel_;
  double builtW_ = 0, builtH_ = 0;  // the screen the panel's parts were placed for
  bool active_ = false;
};

}  // namespace plenwick
