#pragma once
// A game screen model resumed from a given layout, with the settings it reads and a count of
// the move-limit warnings it raised.
#include <memory>

#include "model/game_session.h"
#include "model/tests/fake_settings.h"
#include "model/tests/table_layout.h"

namespace plenwick::model::testing {

struct SessionOptions {
  int columns = 8;
  int scores = 1;
  int undo = 2;
  int unlimitedMove = 0;
};

class SessionFixture {
 public:
  explicit SessionFixture(SessionOptions options = {}) {
    settings.set("columns", std::int64_t{options.columns});
    settings.set("scores", std::int64_t{options.scores});
    settings.set("undo", std::int64_t{options.undo});
    settings.set("unlimited_move", std::int64_t{options.unlimitedMove});
  }

  // Saves the layout as the game in progress and builds the screen on it.
  GameSession& resume(const Layout& layout, std::int64_t time = 0, std::int64_t score = 0) {
    settings.set(kLastGameKey, encodeSavedGame(recordOf(layout, time, score)));
    return build();
  }

  // Builds the screen on whatever the settings hold and runs the deal step.
  GameSession& build(std::uint32_t seed = 1) {
    session = std::make_unique<GameSession>(settings, seed, [this] { ++warnings; });
    session->deal();
    return *session;
  }

  FakeSettings settings;
  std::unique_ptr<GameSession> session;
  int warnings = 0;
};

}  // namespace plenwick::model::testing
