// A desktop window resized without crossing between portrait and landscape: the menu, the settings
// screen over it and the collections overview are laid out again as if built at the new size
// (the game table: game_window_scenarios.cpp).
#include <gtest/gtest.h>

#include "tests/collection_fixture.h"
#include "tests/menu_fixture.h"

namespace plenwick::scenario {
namespace {

struct Resize {
  int fromW, fromH, toW, toH;
  std::string from() const { return std::to_string(fromW) + "x" + std::to_string(fromH); }
  std::string to() const { return std::to_string(toW) + "x" + std::to_string(toH); }
  std::string command() const { return "resize " + std::to_string(toW) + " " + std::to_string(toH); }
  std::string name() const { return from() + " -> " + to(); }
};

const Resize kResizes[] = {{1366, 768, 1024, 768}, {1024, 768, 1920, 1080}, {768, 1024, 1080, 1920}};

// The settings screen's rows as placed on screen, with its page and header.
nlohmann::json settingsLayout(const nlohmann::json& settings) {
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& r : settings["rows"]) rows.push_back({r["title"], r["x"], r["y"]});
  return {{"page", settings["page"]}, {"header", settings["header"]}, {"rows", rows}};
}

TEST_F(MenuScreen, AResizedWindowLaysTheMenuAndAnOpenSettingsScreenOutForItsNewSize) {
  // opens the choices of the first entry row that has them
  auto openChoices = [this] {
    const nlohmann::json settings = session->dump()["settings"];
    for (const auto& row : settings["rows"])
      if (row["kind"] == "entry" && !row["value"].is_null() && row["visible"].get<bool>()) {
        session->send("tap " + std::to_string(row["x"].get<double>()) + " " + std::to_string(row["y"].get<double>()));
        session->wait(1000);
        return;
      }
    throw std::runtime_error("no entry row with choices in view");
  };
  for (const Resize& r : kResizes) {
    freshRun();
    open({"--size", r.to()});
    const nlohmann::json builtMenu = menu()["buttons"];
    press("settings", 1000);
    const nlohmann::json builtSettings = settingsLayout(session->dump()["settings"]);
    openChoices();
    const nlohmann::json builtChoices = settingsLayout(session->dump()["settings"]);
    ASSERT_EQ(builtChoices["page"], "choices");

    freshRun();
    open({"--size", r.from()});
    session->send(r.command());
    session->wait(100);
    EXPECT_EQ(menu()["buttons"], builtMenu) << r.name();
    press("settings", 1000);
    session->send("resize " + std::to_string(r.fromW) + " " + std::to_string(r.fromH));
    session->wait(100);
    session->send(r.command());  // back and forth with the settings screen open
    session->wait(100);
    const nlohmann::json shown = session->dump();
    ASSERT_TRUE(shown["menu"]["settingsOpen"].get<bool>()) << r.name() << ": still open";
    EXPECT_EQ(shown["cur_app_state"], 3) << r.name();
    EXPECT_EQ(settingsLayout(shown["settings"]), builtSettings) << r.name();
    EXPECT_EQ(shown["menu"]["buttons"], builtMenu) << r.name();

    session->send("resize " + std::to_string(r.fromW) + " " + std::to_string(r.fromH));
    session->wait(100);
    openChoices();
    session->send(r.command());  // on the choices page
    session->wait(100);
    EXPECT_EQ(session->dump()["cur_app_state"], 4) << r.name();
    EXPECT_EQ(settingsLayout(session->dump()["settings"]), builtChoices) << r.name();
  }
}

// The overview's headers and navigation, as placed on screen.
nlohmann::json overviewFrame(const nlohmann::json& tree) {
  nlohmann::json out;
  for (const char* name : {"title", "subtitle", "close", "background"})
    if (const auto* o = findNamed(tree, name)) out[name] = (*o)["bounds"];
  return out;
}

TEST_F(CollectionScreen, AResizedWindowLaysTheOverviewOutForItsNewSize) {
  for (const Resize& r : kResizes) {
    freshRun();
    enterByVictory({"--size", r.to()});
    waitOverview();
    const nlohmann::json built = overviewFrame(game->dump()["tree"]);
    const nlohmann::json builtPage = overview()["pageSize"];

    freshRun();
    enterByVictory({"--size", r.from()});
    waitOverview();
    game->send(r.command());
    waitOverview();
    EXPECT_EQ(overviewFrame(game->dump()["tree"]), built) << r.name();
    EXPECT_EQ(overview()["pageSize"], builtPage) << r.name();
  }
}

}  // namespace
}  // namespace plenwick::scenario
