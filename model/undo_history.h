#pragma once
// The undo history of one game screen and the limits that the `undo` setting puts on it.
#include <cstdint>
#include <optional>
#include <vector>

#include "model/pile.h"

namespace plenwick::model {

inline constexpr int kUnlimitedUndos = 999999;

// One move: the cards from the run's base up to its top, all from one pile to another.
struct UndoStep {
  PileRef from;
  PileRef to;
  std::vector<int> cards;

  bool operator==(const UndoStep&) const = default;
};

// The undos allowed per game screen for an `undo` setting: 3 for 3, 5 for 4, 10 for 5,
// otherwise unlimited.
int undoLimitFor(std::int64_t undoSetting);

class UndoHistory {
 public:
  // `undo` 1 allows one undo after each move; 3, 4 and 5 cap the undos of the screen.
  explicit UndoHistory(std::int64_t undoSetting);

  // Every accepted move adds a step and allows undoing again.
  void record(UndoStep step);

  bool canUndo() const { return !steps_.empty() && undoAvailable_ && undoLimit_ > 0; }
  // The step that the next undo takes back; only meaningful while canUndo().
  const UndoStep& newest() const { return steps_.back(); }
  // Removes the newest step and counts the undo against the limits (an empty step and no
  // count when there is none).
  UndoStep takeNewest();

  int undoLimit() const { return undoLimit_; }
  bool undoAvailable() const { return undoAvailable_; }
  const std::vector<UndoStep>& steps() const { return steps_; }

 private:
  bool oneStepMode_;
  int undoLimit_;
  bool undoAvailable_ = true;
  std::vector<UndoStep> steps_;
};

}  // namespace plenwick::model
