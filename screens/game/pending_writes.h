#pragma once
// The writes of the saved game that wait a moment after a move, and the deal's record that
// waits for the fan-out. Leaving the screen or quitting the app writes whatever still waits.
#include "model/game_session.h"
#include "modules/tamberlo/timer_registry.h"

namespace plenwick {

class PendingWrites {
 public:
  PendingWrites(model::GameSession& session, tamberlo::TimerRegistry& timers) : session_(session), timers_(timers) {}

  // The saved game, a moment after a move.
  void scheduleSave();
  // Writes the save a move still waits for, now. An undo writes nothing itself; it calls this
  // first, so the record keeps the position before the undo.
  void writeDueSave();
  // The deal's record is due at the fan-out.
  void dealRecordDue() { dealRecordPending_ = true; }
  void writeDealRecord();
  // Writes at once what is still waiting.
  void flush();

 private:
  model::GameSession& session_;
  tamberlo::TimerRegistry& timers_;
  bool savePending_ = false, dealRecordPending_ = false;
};

}  // namespace plenwick
