#include "screens/game/pending_writes.h"

#include "screens/game/game_tuning.h"

namespace plenwick {

void PendingWrites::scheduleSave() {
  savePending_ = true;
  timers_.performWithDelay(tuning::kSaveDelay, [this](const eng::TimerEvent&) { writeDueSave(); });
}

void PendingWrites::writeDueSave() {
  if (!savePending_) return;  // written already, by an earlier timer or before an undo
  savePending_ = false;
  session_.saveGame(false);
}

void PendingWrites::writeDealRecord() {
  dealRecordPending_ = false;
  session_.writeDealRecord();
}

void PendingWrites::flush() {
  if (dealRecordPending_) writeDealRecord();
  writeDueSave();
}

}  // namespace plenwick
