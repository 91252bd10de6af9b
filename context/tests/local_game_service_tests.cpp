// The desktop's achievements and scores: a write that fails leaves the file as it was, and what
// it could not keep goes with the next write.
#include "context/local_game_service.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/data/tests/temp_dir.h"

namespace plenwick {
namespace {

namespace fs = std::filesystem;

nlohmann::json readJson(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
}

TEST(LocalGameService, AFailedWriteKeepsTheFileAndTheNextWriteCarriesEverything) {
  eng::testing::TempDir dir;
  const fs::path file = dir / "gameservice.json";
  LocalGameService(file, "device").unlockAchievement("first_win");
  const std::string before = readJson(file).dump();

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The disk fills up during the victory's writes, then has room again.
    std::signal(SIGXFSZ, SIG_IGN);
    LocalGameService service(file, "device");
    const rlimit full{16, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &full);
    service.unlockAchievement("ten_wins");
    service.submitScore("best_time", 99);
    const bool keptOld = readJson(file).dump() == before;
    const rlimit room{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &room);
    service.submitScore("best_score", 500);
    _exit(keptOld ? 0 : 3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed writes left the old file whole";
  const nlohmann::json after = readJson(file);
  EXPECT_EQ(after["achievements"], (nlohmann::json{"first_win", "ten_wins"}));
  EXPECT_EQ(after["scores"].size(), 2u);
}

TEST(LocalGameService, AFolderOfTheFilesNameIsSetAsideAndTheAchievementIsKept) {
  eng::testing::TempDir dir;
  const fs::path file = dir / "gameservice.json";
  fs::create_directories(file / "inside");
  LocalGameService(file, "device").unlockAchievement("first_win");
  EXPECT_EQ(readJson(file)["achievements"], (nlohmann::json{"first_win"}));
}

}  // namespace
}  // namespace plenwick
