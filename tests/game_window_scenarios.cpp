// The game screen as a desktop player uses it, with a mouse and keys: drags released over the
// controls, fast clicks, shortcuts at awkward moments, undo and leaving.
#include <gtest/gtest.h>

#include "tests/game_screen_fixture.h"

namespace plenwick::scenario {
namespace {

nlohmann::json button(const nlohmann::json& table, const std::string& name) {
  for (const auto& b : table["controls"]["buttons"])
    if (b["name"] == name) return b;
  throw std::runtime_error("no control " + name);
}

// A drag that ends over a control belongs to the card: the card glides back and the control
// neither locks nor acts, whatever its timing rule would allow.
TEST_F(GameScreen, ACardDroppedOnAControlGlidesBackAndPressesNothing) {
  struct Case {
    std::string control;
    int savedTime;  // the clock of the saved game, seconds
    std::string size;
  } cases[] = {
      {"menu", 6, "768x1024"},    {"undo", 6, "768x1024"},     {"restart", 1, "768x1024"},
      {"new", 1, "768x1024"},     {"restart", 12, "768x1024"}, {"new", 12, "768x1024"},
      {"hint", 6, "768x1024"},    {"menu", 6, "1024x768"},     {"new", 1, "1920x1080"},
  };
  for (const Case& c : cases) {
    const std::string what = c.control + " at " + std::to_string(c.savedTime) + " s, " + c.size;
    freshRun();
    settings({{"hints", std::int64_t{1}}});
    SavedTable t;
    t.stack[0] = {"312"};
    t.stack[1] = {"410", "111"};
    t.time = c.savedTime;
    resume(t, {"--size", c.size});
    eng::Point c1 = columnSpot(1);
    dragTo("111", c1.x, c1.y);  // one move, for the undo to take back
    ASSERT_EQ(table()["undo_history"], 1) << what;
    const nlohmann::json b = button(table(), c.control);
    constexpr double kGrip = 45;  // dragTo holds the card this far above its centre
    dragTo("111", b["x"].get<double>(), b["y"].get<double>() + kGrip, /*settle=*/false);
    game->wait(17);
    EXPECT_EQ(button(table(), c.control)["locked"], false) << what;
    game->wait(600);
    auto after = game->dump();
    EXPECT_EQ(after["scene"], "game") << what;
    EXPECT_EQ(after["alert"], nullptr) << what;
    EXPECT_EQ(after["table"]["resumed"], true) << what << ": the same screen";
    EXPECT_GE(after["table"]["time_value"].get<int>(), c.savedTime + 2) << what << ": its clock running on";
    EXPECT_EQ(after["table"]["undo_history"], 1) << what;
    EXPECT_FALSE(after["table"]["solver"]["hint"]["shown"].get<bool>()) << what;
    EXPECT_FALSE(after["table"]["solver"]["hintWanted"].get<bool>()) << what;
    waitIdle();
    CardAt back = card("111");
    EXPECT_EQ(back.number, 1) << what;
    EXPECT_NEAR(back.card["y"].get<double>(), c1.y + 38, 1e-6) << what << ": glided back";
    EXPECT_EQ(table()["handsFree"], 1) << what;
  }
}

}  // namespace
}  // namespace plenwick::scenario
