#pragma once
// For tests that look at data.db's rows, or set up what no caller of the store could: the
// store's own connection.
#include "engine/data/database.h"
#include "storage/game_database.h"

namespace plenwick::testing {

struct GameDatabaseConnection {
  static eng::Database& of(GameDatabase& data) { return data.connection(); }
};

}  // namespace plenwick::testing
