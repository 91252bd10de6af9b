#pragma once
// The settings that shape one game screen, read when it is built.
#include <cstdint>

#include "base/setting_value.h"
#include "model/scoring.h"

namespace plenwick::model {

struct GameOptions {
  int columns = 8;             // `columns`: 5..8 in play
  bool unlimitedMove = false;  // `unlimited_move`
  ScoringMode scoring = ScoringMode::none;  // `scores`
  std::int64_t undo = 2;       // `undo`

  static GameOptions read(SettingsPort& settings);
};

}  // namespace plenwick::model
