/*
 * Flags what is still owed so that flush can write it early, the deal's record first; a timer
 * saves the session as it stands when it fires.
 */
#include "game/pending_writes.h"

#include "game/game_tuning.h"

namespace plenwick {

void PendingWrites::scheduleSave() {
  savePending_ = true;
  timers_.performWithDelay(tuning::kSaveDelay, [this](const eng::TimerEvent&) {
    savePending_ = false;
    session_.saveGame(false);
  });
}

void PendingWrites::writeDealRecord() {
  dealRecordPending_ = false;
  session_.writeDealRecord();
}

void PendingWrites::flush() {
  if (dealRecordPending_) writeDealRecord();
  if (savePending_) session_.saveGame(false);
  savePending_ = false;
}

}  // namespace plenwick
