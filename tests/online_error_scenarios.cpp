// Error reports against a real plenwick-service: the status flags per platform, one report a
// run, "amp;" for an ampersand, and the screenshot only with both flags.
#include <gtest/gtest.h>

#include "tests/online_extras_fixture.h"

namespace plenwick::scenario {
namespace {

// Raises errors in a running game and checks both ends: the reporter's state in the dump and the
// reports the service stored. Flags are set through the service's admin command before the game
// starts, since the start asks for them. After the errors, the answer must be in and the upload's
// delay over before either end is read.
nlohmann::json reporterOf(ControlSession& game) { return onlineWindow(game, "errorReports"); }

// Raises two errors in the game's handlers and lets the report and its upload go.
void raiseTwo(ControlSession& game) {
  game.send("raise Lost a card & its pile");
  game.send("wait 100");
  game.send("raise a second error");
  game.send("wait 100");
  // The answer has to be in before the long wait, because the upload's 2500 ms count from it; the
  // last settle then lets the upload itself finish.
  game.send("settle");
  game.send("wait 2600");  // the upload waits 2500 ms after the report's answer
  game.send("settle");
}

// One entry for each line printed, none for no output. The output includes stderr, so a complaint
// from the command counts as a line too.
std::vector<std::string> reportLines(const ServiceProcess& service) {
  std::vector<std::string> lines;
  std::istringstream in(service.admin("errors list"));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ErrorReports, TheStatusFlagsDecidePerPlatform) {
  ServiceProcess service;
  ASSERT_NE(service.admin("errors flags --reports-ios 1"), "");
  struct Case {
    std::string platform;
    bool registered;
  } cases[] = {{"ios", true}, {"android", false}, {"linux", false}};
  for (const auto& c : cases) {
    // A fresh install for each platform, so nothing stored by the ios run can reach the android or
    // linux one.
    Install install;
    auto game = startToMenu(install, service.mainUrl(), {}, {"--platform", c.platform});
    EXPECT_EQ(reporterOf(*game)["handlerRegistered"].get<bool>(), c.registered) << c.platform;
  }
}

TEST(ErrorReports, TwoErrorsMakeOneReportWithItsScreenshotOnlyWithBothFlags) {
  {
    ServiceProcess service;
    ASSERT_NE(service.admin("errors flags --reports-android 1 --screenshots 1"), "");
    Install install;
    auto game = startToMenu(install, service.mainUrl(), {}, {"--platform", "android", "--size", "1080x1920"});
    raiseTwo(*game);
    const nlohmann::json reporter = reporterOf(*game);
    EXPECT_TRUE(reporter["sent"].get<bool>());
    EXPECT_FALSE(reporter["handlerRegistered"].get<bool>()) << "at most once a run";
    // Two nulls would be equal as well; the checks on the stored report below show that a picture
    // really arrived.
    EXPECT_EQ(reporter["uploaded"], reporter["screenshot"]);
    const auto lines = reportLines(service);
    ASSERT_EQ(lines.size(), 1u) << "two errors, one report";
    EXPECT_NE(lines[0].find(R"("errorMessage":"Lost a card amp; its pile")"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(R"("device_name":)"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("screenshot=0"), std::string::npos) << "the screenshot came: " << lines[0];
    EXPECT_EQ(service.admin("errors screenshot 1 " + (install.documents() / "shot.jpg").string()), "");
    std::ifstream shot(install.documents() / "shot.jpg", std::ios::binary);
    // A JPEG starts with the byte 0xFF, which get() returns as 255; a missing or empty file gives
    // EOF, which is negative, and fails too.
    EXPECT_EQ(shot.get(), 0xFF) << "a JPEG";
  }
  ServiceProcess service;
  // A new service with only the screenshot flag set: without the report flag for android, neither
  // a report nor a picture may be made.
  ASSERT_NE(service.admin("errors flags --screenshots 1"), "");
  Install install;
  auto game = startToMenu(install, service.mainUrl(), {}, {"--platform", "android"});
  raiseTwo(*game);
  EXPECT_FALSE(reporterOf(*game)["sent"].get<bool>());
  EXPECT_TRUE(reporterOf(*game)["screenshot"].is_null()) << "screenshots travel only with reports";
  EXPECT_TRUE(reportLines(service).empty());
  EXPECT_EQ(game->dump()["scene"], "menu") << "the game goes on";
}

}  // namespace
}  // namespace plenwick::scenario
