#pragma once
// The game table as the automation's dump shows it: every pile with its cards (code, state,
// place, scale, handlers, face, tint), the marks, score, clock, undo, the drag, the warning,
// the controls, the victory and whether every animation has come to rest.
#include <string>

#include <nlohmann/json.hpp>

#include "game/controls.h"
#include "game/drag_controller.h"
#include "game/model/game_session.h"
#include "game/table_view.h"
#include "game/victory.h"
#include "game/warning_panel.h"

namespace plenwick {

struct TableDumpSources {
  const model::GameSession& session;
  const TableView& table;
  const DragController& drag;
  const WarningPanel& warning;
  const GameControls& controls;
  const Victory& victory;
  const std::string& layoutName;
  // No card moves or is about to, and no pass or handler is still to come: what a test waits
  // for instead of copying the screen's timings.
  bool animationsIdle = false;
};

nlohmann::json dumpTable(const TableDumpSources& s);

}  // namespace plenwick
