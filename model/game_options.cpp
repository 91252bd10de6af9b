/*
 * Turns the stored settings into one set of options; the undo number alone is passed on as read,
 * for the undo history to interpret.
 */
#include "model/game_options.h"

#include "model/move_rules.h"

namespace plenwick::model {

GameOptions GameOptions::read(SettingsPort& settings) {
  GameOptions options;
  options.columns = columnsInPlay(asInt(settings.get("columns")));
  // Any number other than 1 keeps the move limit.
  options.unlimitedMove = asInt(settings.get("unlimited_move")) == 1;
  options.scoring = scoringModeFrom(asInt(settings.get("scores")));
  options.undo = asInt(settings.get("undo"));
  return options;
}

}  // namespace plenwick::model
