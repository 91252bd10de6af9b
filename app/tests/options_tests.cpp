/*
 * Checks the command line from the outside: each test hands parseOptions a list of arguments and
 * looks at the resulting Options or at the error text. Accepted and refused values are often
 * neighbours on either side of a limit, so a shifted bound shows up. Nothing is started and no
 * folder is made; the tests rely on error() being empty after a successful parse.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/options.h"

namespace plenwick {
namespace {

// Uses default-built device facts instead of the desktop's, so $LANG on the test machine cannot
// change a result.
Result<Options> parse(std::vector<std::string> args) { return parseOptions(args, eng::DeviceFacts{}); }

// Mixes the two ways of giving a value, as a separate argument and after '='.
TEST(Options, DeviceFactsComeFromTheCommandLine) {
  auto r = parse({"--headless", "--script", "s.txt", "--size", "1920x1080", "--safe-area", "0,132,63,132",
                  "--platform", "ios", "--ui-language", "Русский", "--locale-country", "RU", "--now=1700000000",
                  "--device-id", "abc"});
  // An assertion that stops the test, since the value read below exists only after success.
  ASSERT_EQ(r.error(), "");
  EXPECT_TRUE(r.value().headless);
  EXPECT_EQ(r.value().script, "s.txt");
  EXPECT_EQ(r.value().device.pixelWidth, 1920);
  EXPECT_EQ(r.value().device.pixelHeight, 1080);
  // The insets are given as top, left, bottom, right, so "0,132,63,132" must put 132 on the left
  // and 63 at the bottom.
  EXPECT_EQ(r.value().device.safeArea.left, 132);
  EXPECT_EQ(r.value().device.safeArea.bottom, 63);
  EXPECT_EQ(r.value().device.platform, "ios");
  EXPECT_EQ(r.value().device.uiLanguage, "Русский");
  EXPECT_EQ(r.value().device.localeCountry, "RU");
  EXPECT_EQ(*r.value().now, 1700000000);
  EXPECT_EQ(*r.value().deviceId, "abc");
}

TEST(Options, BadOptionsGetOneLineNamingThem) {
  // Each case should fail on its own account, so whatever else it needs is valid. "0x5" as a size
  // is not hexadecimal here: it splits into 0 and 5, and 0 is below the least side.
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  } cases[] = {
      {{"--frobnicate"}, "--frobnicate"},
      {{"--size"}, "--size"},
      {{"--size", "12"}, "--size"},
      {{"--size", "0x5"}, "--size"},
      {{"--platform", "amiga"}, "--platform"},
      {{"--safe-area", "1,2,3"}, "--safe-area"},
      {{"--now", "soon"}, "--now"},
      {{"--control", "file"}, "--control"},
      {{"--headless"}, "--headless"},
      {{"--version=3"}, "--version"},
      {{"--now", "1e30"}, "--now"},
      {{"--safe-area", "1e308,0,0,0"}, "--safe-area"},
      {{"--size", "1920x1080", "--safe-area", "0,5000,0,5000"}, "--safe-area"},
      {{"--safe-area", "0,400,0,368"}, "--safe-area"},  // before --size: checked against the default 768x1024
      {{"--safe-area", "600,0,424,0"}, "--safe-area"},
      {{"--service", "127.0.0.1:8765"}, "--service"},
      {{"--service", "http://127.0.0.1:8765/solitaire"}, "--service"},
      {{"--sync-service", "ftp://host"}, "--sync-service"},
      // a fraction, hexadecimal and a sign read as numbers by strtod, but no clock or inset is one
      {{"--now", "1.5"}, "--now"},
      {{"--now", "0x10"}, "--now"},
      {{"--now", "-1"}, "--now"},
      {{"--safe-area", "1.5,0,0,0"}, "--safe-area"},
      {{"--safe-area", "0x10,0,0,0"}, "--safe-area"},
      {{"--service", "http://[::1"}, "--service"},
      {{"--service", "http://"}, "--service"},
      {{"--service", "http://host:"}, "--service"},
      {{"--service", "http://ho st"}, "--service"},
      {{"--sync-service", "http://127.0.0.1:99999"}, "--sync-service"},
      {{"--sync-service", "http://127.0.0.1:0"}, "--sync-service"},
      {{"--push-token", ""}, "--push-token"},
  };
  for (const auto& c : cases) {
    auto r = parse(c.args);
    // This also catches a bad option that was accepted: its error would be empty and could not
    // contain the name.
    EXPECT_NE(r.error().find(c.mentions), std::string::npos) << c.args[0] << ": " << r.error();
    // main prints the error after its own prefix as a single line.
    EXPECT_EQ(r.error().find('\n'), std::string::npos);
  }
}

TEST(Options, ServiceHostsAndPushTokenAreKeptForTheRun) {
  auto r = parse({"--service", "http://127.0.0.1:8765", "--sync-service=https://sync.example:443",
                  "--push-token", "0123456789ab"});
  ASSERT_EQ(r.error(), "");
  EXPECT_EQ(*r.value().serviceHost, "http://127.0.0.1:8765");
  EXPECT_EQ(*r.value().syncHost, "https://sync.example:443");
  EXPECT_EQ(*r.value().pushToken, "0123456789ab");
  // Without the option the token stays unset, which differs from an empty one; an empty one is
  // refused.
  EXPECT_FALSE(parse({}).value().pushToken);
}

// Covers a bracketed address with and without a port, a name without a port, and both ends of the
// port range, 1 and 65535.
TEST(Options, HostsOfEveryFormAreAccepted) {
  for (const char* url : {"http://[::1]:8765", "http://[::1]", "https://sync.example", "http://127.0.0.1:65535",
                          "http://my-host.local:1"})
    EXPECT_TRUE(parse({"--service", url}).ok()) << url;
}

// 400 + 367 leaves one pixel column of 768; the same left inset with 368 is among the refused
// cases.
TEST(Options, InsetsThatLeaveSomeOfTheScreenAreAccepted) {
  auto r = parse({"--safe-area", "0,400,0,367", "--size", "768x1024"});
  EXPECT_EQ(r.error(), "");
}

// Covers a bare name, one with a leading "./" that must vanish, and a path that is already
// absolute and must stay unchanged.
TEST(Options, RelativeFoldersAreKeptAbsolute) {
  Result<Options> o = parse({"--documents", "D", "--caches", "./C", "--temp", "/tmp/T"});
  ASSERT_TRUE(o.ok()) << o.error();
  const std::string here = std::filesystem::current_path().string();
  EXPECT_EQ(*o.value().documents, here + "/D");
  EXPECT_EQ(*o.value().caches, here + "/C");
  EXPECT_EQ(*o.value().temp, "/tmp/T");
}

// The names are listed by hand, so a new option is covered only once it is added here.
TEST(Options, HelpListsEveryOption) {
  std::string help = helpText();
  for (const char* o : {"--headless", "--script", "--control", "--size", "--documents", "--caches", "--temp",
                        "--safe-area", "--platform", "--model", "--device-id", "--ui-language", "--locale-country",
                        "--now", "--service", "--sync-service", "--push-token", "--game-player", "--help", "--version"})
    EXPECT_NE(help.find(o), std::string::npos) << o;
}

}  // namespace
}  // namespace plenwick
