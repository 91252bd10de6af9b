/*
 * Keeps the recorded moves, newest last, and hands them back for undoing; each step taken lowers
 * the limit for good, and in one-step mode it also blocks further undos until record runs.
 */
#include "model/undo_history.h"

#include <utility>

namespace plenwick::model {

int undoLimitFor(std::int64_t undoSetting) {
  switch (undoSetting) {
    case 3: return 3;
    case 4: return 5;
    case 5: return 10;
    default: return kUnlimitedUndos;
  }
}

UndoHistory::UndoHistory(std::int64_t undoSetting)
    : oneStepMode_(undoSetting == 1), undoLimit_(undoLimitFor(undoSetting)) {}

void UndoHistory::record(UndoStep step) {
  steps_.push_back(std::move(step));
  undoAvailable_ = true;
}

UndoStep UndoHistory::takeNewest() {
  // An empty history gives a blank step and costs no undo.
  if (steps_.empty()) return {};
  UndoStep step = std::move(steps_.back());
  steps_.pop_back();
  --undoLimit_;
  if (oneStepMode_) undoAvailable_ = false;
  return step;
}

}  // namespace plenwick::model
