// plenwick-settings: its arguments checked before anything is stored, and on a fresh folder it
// writes only what it is told, so the game's own first start still follows the device's language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/data/database.h"
#include "engine/data/tests/open_database.h"
#include "storage/settings_store.h"
#include "tools/settings/settings_args.h"

namespace plenwick::settings_tool {
namespace {

namespace fs = std::filesystem;

struct ParseCase {
  const char* arg;
  std::optional<SettingValue> value;
};

TEST(SettingsToolArguments, DigitsStoreIntegersAndAnythingElseAText) {
  // The last two cases differ: "lastGame=" carries a value that is the empty text, while "columns"
  // carries no value and so asks for a read.
  for (const ParseCase& c : {ParseCase{"columns=5", SettingValue{std::int64_t{5}}},
                             ParseCase{"vegas_score=-12", SettingValue{std::int64_t{-12}}},
                             ParseCase{"lang=ru", SettingValue{std::string("ru")}},
                             ParseCase{"gcid=12a", SettingValue{std::string("12a")}},
                             ParseCase{"lastGame=", SettingValue{std::string()}}, ParseCase{"columns", std::nullopt}}) {
    const auto p = parseArguments({c.arg});
    // Comparing the message, not just ok(), prints the reason on a failure, and the assert stops
    // before value() is read.
    ASSERT_EQ(p.error(), "") << c.arg;
    ASSERT_EQ(p.value().size(), 1u);
    EXPECT_EQ(p.value()[0].value, c.value) << c.arg;
  }
}

TEST(SettingsToolArguments, AWrongArgumentIsNamedAndNothingIsKept) {
  // The wrong argument stands between two good ones. Its twenty nines exceed the 64-bit maximum of
  // about 9.2e18.
  const auto big = parseArguments({"columns=5", "deals=99999999999999999999", "wins=1"});
  EXPECT_NE(big.error().find("deals"), std::string::npos) << big.error();
  const auto nameless = parseArguments({"=3"});
  EXPECT_NE(nameless.error().find("=3"), std::string::npos) << nameless.error();
  const auto mistyped = parseArguments({"columns=5", "decktyp=3"});
  EXPECT_NE(mistyped.error().find("\"decktyp\" is not a key"), std::string::npos) << mistyped.error();
}

// Runs the built tool through the shell on a folder of the test's own. The captured out.txt and
// err.txt lie in that same folder, beside the settings database.
class SettingsToolRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps the folders of different tests apart; clearing it first drops what an
    // interrupted run may have left.
    dir = fs::temp_directory_path() /
          ("plenwick-settings-tool-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The text of args reaches the shell unquoted, so "columns=5 bg=7" becomes two arguments. A
  // value with spaces or shell characters needs its own quotes.
  int run(const std::string& args) {
    const std::string cmd = std::string(PLENWICK_SETTINGS_TOOL) + " '" + dir.string() + "' " + args + " 2> '" +
                            (dir / "err.txt").string() + "' > '" + (dir / "out.txt").string() + "'";
    const int rc = std::system(cmd.c_str());
    // std::system returns a wait status, from which the exit code must be unpacked; -1 stands for
    // a shell that did not exit normally.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  std::string read(const char* name) {
    std::ifstream in(dir / name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string err() { return read("err.txt"); }
  std::string out() { return read("out.txt"); }
  // Keys come in the order of their ids. A failed query also yields an empty list.
  std::vector<std::string> storedKeys() {
    eng::Database db = eng::testing::openDatabase(dir / SettingsStore::kFileName);
    std::vector<std::string> keys;
    for (const auto& row : db.query(R"(SELECT "key" FROM settings ORDER BY id)").valueOr({}))
      keys.push_back(std::get<std::string>(row.at(0)));
    return keys;
  }
  fs::path dir;
};

TEST_F(SettingsToolRun, OnAFreshFolderItWritesOnlyWhatItIsTold) {
  ASSERT_EQ(run("columns=5 bg=7"), 0) << err();
  EXPECT_EQ(storedKeys(), (std::vector<std::string>{"columns", "bg"}));
  // the game's first start then picks the device's language
  SettingsStore russian(dir, "ru-RU");
  // The tool opens its store with "English", so "ru" here shows that it left no language behind.
  EXPECT_EQ(russian.get("lang"), SettingValue(std::string("ru")));
  EXPECT_EQ(russian.get("columns"), SettingValue(std::int64_t{5}));
}

// A key alone prints what is stored, the empty text as an empty line (the game reads it as 0).
TEST_F(SettingsToolRun, AKeyAlonePrintsWhatIsStored) {
  ASSERT_EQ(run("lastGame= columns=5 lang=ru rated=0"), 0) << err();
  struct Case {
    const char* key;
    const char* printed;
  } cases[] = {{"lastGame", "\n"}, {"columns", "5\n"}, {"lang", "ru\n"}, {"rated", "0\n"}, {"nogoogle", ""}};
  // Each run overwrites both capture files, so the check after the loop sees only the message of
  // the last key, "nogoogle". A key without a value still exits with 0.
  for (const Case& c : cases) {
    ASSERT_EQ(run(c.key), 0) << err();
    EXPECT_EQ(out(), c.printed) << c.key;
  }
  EXPECT_NE(err().find("nogoogle"), std::string::npos) << "a key with no value says so: " << err();
}

TEST_F(SettingsToolRun, AnIntegerTooLargeStopsItBeforeAnythingIsStored) {
  // A good value comes before the wrong one, so storing while parsing would leave "columns" behind
  // and fail the last check.
  EXPECT_EQ(run("columns=5 deals=99999999999999999999 bg=7"), 2);
  EXPECT_NE(err().find("deals"), std::string::npos) << err();
  EXPECT_TRUE(storedKeys().empty());
}

}  // namespace
}  // namespace plenwick::settings_tool
