#pragma once
// The game table as the automation's dump shows it: every pile with its cards (code, state,
// place, scale, handlers, face, tint), the marks, score, clock, undo, the drag, the warning,
// the controls, the victory and whether every animation has come to rest.
#include <functional>
#include <string>

#include "engine/core/dump_value.h"
#include "screens/game/controls.h"
#include "screens/game/drag_controller.h"
#include "screens/game/game_assist.h"
#include "model/game_session.h"
#include "screens/game/table_view.h"
#include "screens/game/victory.h"
#include "screens/game/warning_panel.h"

namespace plenwick {

// `animationsIdle` is asked at every dump.
struct TableDumpSources {
  const model::GameSession& session;
  const TableView& table;
  const DragController& drag;
  const WarningPanel& warning;
  const GameControls& controls;
  const Victory& victory;
  const GameAssist& assist;
  const std::string& layoutName;
  // No card moves or is about to, and no pass or handler is still to come: what a test waits
  // for instead of copying the screen's timings.
  std::function<bool()> animationsIdle;
  // The stock of winnable deals holds all it keeps: the background search has stopped for now.
  std::function<bool()> winnableStockFull;
};

eng::DumpValue dumpTable(const TableDumpSources& s);
// The dump as the app context's screen dumps hold it.
std::function<eng::DumpValue()> tableDumper(TableDumpSources s);

}  // namespace plenwick
