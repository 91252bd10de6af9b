// The real binary over documents folders that went wrong: an unreadable preference file and
// store files that are not databases. The game starts, plays and saves the next move.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "storage/settings_store.h"
#include "tests/control_session.h"
#include "tests/menu_fixture.h"
#include "tests/scenario_support.h"

namespace plenwick::scenario {
namespace {

constexpr long long kNoon = 1766491200;  // 2025-12-23 12:00 UTC

std::size_t entriesIn(const nlohmann::json& record) {
  std::size_t n = record["deck"].size() + record["deckout"].size();
  for (const char* kind : {"stack", "stash"})
    for (const auto& pile : record[kind]) n += pile.size();
  return n;
}

int filesNamed(const fs::path& folder, const std::string& prefix) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(folder)) n += e.path().filename().string().starts_with(prefix);
  return n;
}

TEST(StorageScenario, AFolderNamedLikeThePreferenceFileIsSetAsideAndSaid) {
  GameRun game;
  fs::create_directories(game.documents() / "preferences.json" / "inside");
  ASSERT_EQ(game.run({"wait 7000", game.dumpTo("menu.json")}, "--ui-language English --now " + std::to_string(kNoon)),
            0)
      << game.read("err.txt");
  EXPECT_EQ(game.json("menu.json")["scene"], "menu");
  const std::string id = game.json("menu.json")["globals"]["device_id"];
  EXPECT_EQ(id.size(), 32u) << "a fresh device identifier";
  EXPECT_NE(game.read("err.txt").find("preferences.json: is a folder"), std::string::npos) << game.read("err.txt");
  EXPECT_EQ(filesNamed(game.documents(), "preferences.json.damaged-"), 1) << "the folder is kept, under another name";
  EXPECT_NE(game.read("err.txt").find("moved to"), std::string::npos);
  std::ifstream kept(game.documents() / "preferences.json");
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(kept), {}).find("device_identifier"), std::string::npos)
      << "the identifier is kept in a real file now";
}

// A FIFO where a store or the preference file should be used to hang the start for good: each is
// set aside with one line, and the game starts on fresh files.
TEST(StorageScenario, FifosInPlaceOfTheFilesAreSetAsideAndTheGameStarts) {
  GameRun game;
  for (const char* name : {"settings.db", "data.db", "preferences.json"})
    ASSERT_EQ(mkfifo((game.documents() / name).c_str(), 0644), 0);
  ASSERT_EQ(game.run({"wait 7000", game.dumpTo("menu.json")}, "--ui-language English --now " + std::to_string(kNoon)),
            0)
      << game.read("err.txt");
  EXPECT_EQ(game.json("menu.json")["scene"], "menu");
  for (const char* name : {"settings.db", "data.db", "preferences.json"}) {
    EXPECT_EQ(filesNamed(game.documents(), std::string(name) + ".damaged-"), 1) << name;
    EXPECT_TRUE(fs::is_regular_file(game.documents() / name)) << name;
  }
  EXPECT_NE(game.json("menu.json")["menu"]["storageNotice"], "") << "the player is told something was reset";
}

// From a store file that is not a database, through the menu, to a saved move.
TEST(StorageScenario, ADamagedSettingsFileIsMovedAsideAndTheNextMoveIsSaved) {
  GameRun dirs;
  std::ofstream(dirs.documents() / "settings.db", std::ios::binary) << std::string(3000, '\x5a');
  std::ofstream(dirs.documents() / "data.db", std::ios::binary) << "SQLite format 3";
  {
    ControlSession game(dirs.documents().string(), {"--size", "768x1024", "--now", std::to_string(kNoon)});
    game.wait(7000);  // the intro, then the menu
    ASSERT_EQ(game.dump()["scene"], "menu");
    tapMenuButton(game, "start_game");
    game.wait(4000);           // dealt and fanned out
    ASSERT_EQ(game.dump()["scene"], "game");
    // a column's top card into an empty cell is always a legal move
    const auto table = game.table();
    const auto top = table["stack"][0].back();
    const auto cell = table["slotMarks"][4];
    game.send("drag " + std::to_string(top["x"].get<double>()) + " " + std::to_string(top["y"].get<double>() - 45) +
              " " + std::to_string(cell["x"].get<double>()) + " " + std::to_string(cell["y"].get<double>() - 45) +
              " 200");
    game.wait(600);
  }
  EXPECT_EQ(filesNamed(dirs.documents(), "settings.db.damaged-"), 1);
  EXPECT_EQ(filesNamed(dirs.documents(), "data.db.damaged-"), 1);
  SettingsStore settings(dirs.documents(), "English");
  const SettingValue saved = settings.get("lastGame");
  ASSERT_TRUE(isText(saved)) << "the move was saved";
  const auto record = nlohmann::json::parse(asText(saved));
  EXPECT_EQ(entriesIn(record), 52u);
  EXPECT_EQ(record["stash"][4].size(), 1u);
}

}  // namespace
}  // namespace plenwick::scenario
