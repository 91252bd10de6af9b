// The binary's command input and options under hostile use: bytes that are not UTF-8, numbers
// out of range, stop signals, impossible insets and a folder for a script.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>

#include "tests/control_session.h"
#include "tests/scenario_support.h"

namespace plenwick::scenario {
namespace {

TEST(Control, EveryAnswerIsOneLineOfValidJsonWhateverTheInput) {
  GameRun dirs;
  ControlSession game(dirs.documents().string(), {});
  auto bad = game.ask("\xff");
  EXPECT_FALSE(bad["ok"].get<bool>());
  EXPECT_NE(bad["error"].get<std::string>().find("\xef\xbf\xbd"), std::string::npos);  // U+FFFD
  for (const std::string& command : {"dump " + dirs.file("\xfe.json").string(),
                                     "screenshot " + dirs.file("no-folder/\xfe.png").string()})
    EXPECT_TRUE(game.ask(command).contains("ok")) << command;
  EXPECT_TRUE(fs::exists(dirs.file("\xfe.json")));
  // a number that would overflow is an error, and the game goes on
  for (const char* command : {"wait 1e12", "tap 1 1 1e12", "tap 1 1 2000000000", "drag 0 0 1 1 1e12",
                              "resize 1e12 1e12"}) {
    auto answer = game.ask(command);
    EXPECT_FALSE(answer["ok"].get<bool>()) << command;
    EXPECT_NE(answer["error"].get<std::string>().find("usage"), std::string::npos) << command;
  }
  EXPECT_TRUE(game.ask("wait 17")["ok"].get<bool>());
}

TEST(Control, SettleWaitsOnTheAppsNetworkAndTheDumpListsItsRequests) {
  GameRun dirs;
  ControlSession game(dirs.documents().string(), {});
  EXPECT_TRUE(game.ask("settle")["ok"].get<bool>()) << "the app's network is wired to the automation";
  EXPECT_TRUE(game.dump()["requests"].is_array());
}

TEST(Control, AStopSignalEndsTheRunCleanlyAtAnyMoment) {
  struct Case {
    const char* moment;
    std::string command;  // running when the signal arrives; empty: waiting for the next command
    int signal;
  } cases[] = {
      {"during a long wait", "wait 600000", SIGTERM},
      {"during a hundred taps", "tap 10 10 100", SIGINT},
      {"while waiting for a command", "", SIGTERM},
  };
  for (const auto& c : cases) {
    GameRun dirs;
    ControlSession game(dirs.documents().string(), {});
    game.send("wait 17");  // the game is up and its handlers are in place
    if (!c.command.empty()) game.post(c.command);
    game.signal(c.signal);
    int status = game.finish(false);
    ASSERT_TRUE(WIFEXITED(status)) << c.moment;  // ended by itself, not killed
    EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal) << c.moment;
  }
}

// The largest screen takes seconds to draw and encode; a stop signal in the middle ends the run
// by itself at once, with no picture written. (Before, the drawing and the encoding ran to
// their end first, far past the bound waited here.)
TEST(Control, AStopSignalEndsAHugeScreenshotAndWritesNothing) {
  GameRun dirs;
  ControlSession game(dirs.documents().string(), {"--size", "16384x16384"});
  game.send("wait 17");
  const fs::path shot = dirs.file("huge.png");
  game.post("screenshot " + shot.string());
  usleep(300000);  // the screenshot is under way
  game.signal(SIGTERM);
  ASSERT_TRUE(game.endsWithoutReading(3)) << "still drawing or encoding after the signal";
  const int status = game.finish(false);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM);
  EXPECT_FALSE(fs::exists(shot)) << "nothing half-written";
}

TEST(Binary, InsetsLeavingNoContentAreaAndAFolderAsScriptAreRefused) {
  GameRun game;
  std::string binary = std::string(PLENWICK_BINARY) + " --headless --documents '" + game.documents().string() + "' ";
  struct Case {
    std::string options, mentions;
  } cases[] = {
      {"--size 1920x1080 --safe-area 0,5000,0,5000 --control -", "--safe-area"},
      {"--safe-area 1e308,0,0,0 --control -", "--safe-area"},
      {"--script '" + game.documents().string() + "'", "is a folder"},
      {"--script '" + game.file("missing.txt").string() + "' --caches '" + game.file("never-made").string() + "'",
       "cannot be read"},
      {"--now 1.5 --control -", "--now"},
      {"--now 0x10 --control -", "--now"},
      {"--safe-area 1.5,0,0,0 --control -", "--safe-area"},
      {"--service 'http://[::1' --control -", "--service"},
      {"--sync-service http://127.0.0.1:99999 --control -", "--sync-service"},
  };
  for (const auto& c : cases) {
    int rc = std::system((binary + c.options + " < /dev/null 2> '" + game.file("err.txt").string() + "'").c_str());
    EXPECT_EQ(WEXITSTATUS(rc), 2) << c.options;
    EXPECT_NE(game.read("err.txt").find(c.mentions), std::string::npos) << c.options << ": " << game.read("err.txt");
  }
  EXPECT_FALSE(fs::exists(game.file("never-made"))) << "refused before any folder is made";
}

// Output that cannot be written is an error, never an ok beside an empty file; endless input
// without line breaks ends the run instead of filling the memory.
TEST(Binary, WritesThatFailAndEndlessInputAreErrors) {
  GameRun dirs;
  {
    ControlSession game(dirs.documents().string(), {});
    if (access("/dev/full", W_OK) == 0) {
      for (const char* command : {"dump /dev/full", "screenshot /dev/full"})
        EXPECT_FALSE(game.ask(command)["ok"].get<bool>()) << command;
    }
    EXPECT_FALSE(game.ask("screenshot " + dirs.file("shot.png").string() + std::string(1, '\0') + "x")["ok"].get<bool>());
    EXPECT_FALSE(fs::exists(dirs.file("shot.png"))) << "a NUL byte does not cut the name short";
  }
  const std::string binary = std::string(PLENWICK_BINARY) + " --headless --documents '" + dirs.documents().string() + "'";
  const int rc = std::system((binary + " --script /dev/zero > /dev/null 2> '" + dirs.file("err.txt").string() + "'").c_str());
  EXPECT_EQ(WEXITSTATUS(rc), 1);
  EXPECT_NE(dirs.read("err.txt").find("no line break"), std::string::npos) << dirs.read("err.txt");
}

}  // namespace
}  // namespace plenwick::scenario
