// The desktop's keyboard shortcuts for a new game and a restart: each presses its control, so it
// follows the control's timing rule and asks the control's question (Ctrl+Z: with the undo's
// scenario, Ctrl+Q: with the leaving ones).
#include <gtest/gtest.h>

#include "tests/game_screen_fixture.h"

namespace plenwick::scenario {
namespace {

TEST_F(GameScreen, NewGameAndRestartKeysFollowTheirControlsTimingAndQuestion) {
  for (const std::string key : {"f2", "ctrl+n", "ctrl+r"}) {
    freshRun();
    SavedTable t;
    t.stack[0] = {"312"};
    t.stack[1] = {"111"};
    resume(t, {"--size", "768x1024"}, 0);
    game->wait(600 + 1000);  // the clock at 1 s: too early, the control does nothing
    game->send("key " + key);
    game->wait(400);
    EXPECT_EQ(table()["resumed"], true) << key;
    EXPECT_EQ(game->dump()["alert"], nullptr) << key;
    game->wait(20000);  // past 10 s the control asks first
    game->send("key " + key);
    game->wait(400);
    auto asked = game->dump();
    ASSERT_FALSE(asked["alert"].is_null()) << key;
    game->send("alert 1");  // "close": the game goes on
    game->wait(100);
    EXPECT_GT(table()["time_value"].get<int>(), 19) << key;
    game->send("key " + key);
    game->wait(400);
    game->send("alert 2");  // "yes"
    game->wait(3000);
    EXPECT_LT(table()["time_value"].get<int>(), 19) << key << ": a new screen";
  }
}

}  // namespace
}  // namespace plenwick::scenario
