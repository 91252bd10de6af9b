/*
 * Tests Preferences through real files in a temporary folder, with the failure log as a second
 * witness. Most tests put something at the path or store values, then build a second Preferences
 * on the same path, which stands for a restart because a store reads its file only when
 * constructed. The rest cover what cannot be used: broken JSON, foreign value kinds, a folder or
 * device in the file's place, and a path that cannot be written.
 */
#include "engine/data/preferences.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "base/failure_log.h"
#include "engine/data/tests/temp_dir.h"

namespace {

using eng::PrefValue;
using eng::Preferences;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string.
std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and a store
// can read it on the next line.
void writeText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

class EngineDataPreferences : public ::testing::Test {
 protected:
  eng::testing::TempDir dir;
  // Only a path: nothing exists there until a test or a store writes it. It is built from dir, so
  // it must stay declared after it.
  std::filesystem::path file = dir / "prefs.json";
};

TEST_F(EngineDataPreferences, MissingFileReadsEmptyAndIsNotCreatedByReading) {
  Preferences prefs(file);
  EXPECT_FALSE(prefs.has("id"));
  EXPECT_EQ(prefs.get("id"), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(EngineDataPreferences, ValuesSurviveARestartWithTheirKinds) {
  {
    Preferences prefs(file);
    ASSERT_TRUE(prefs.set("id", PrefValue{"0"}));
    ASSERT_TRUE(prefs.set("referer_received", PrefValue{std::int64_t{1}}));
    // Replaces the "0" stored above, so the reload must show the later value.
    ASSERT_TRUE(prefs.set("id", PrefValue{"12345"}));
  }
  Preferences again(file);
  EXPECT_EQ(again.get("id"), PrefValue{"12345"}) << "a numeric text stays a text";
  EXPECT_EQ(again.get("referer_received"), PrefValue{std::int64_t{1}});
  // Counts the folder's entries: prefs.json alone should remain after three writes.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file is left";
}

TEST_F(EngineDataPreferences, RemoveIsPersisted) {
  {
    Preferences prefs(file);
    prefs.set("a", PrefValue{std::int64_t{1}});
    prefs.set("b", PrefValue{std::int64_t{2}});
    ASSERT_TRUE(prefs.remove("a"));
  }
  // Reads the file afresh; asking the first object would only show that its map had changed.
  Preferences again(file);
  EXPECT_FALSE(again.has("a"));
  EXPECT_TRUE(again.has("b"));
}

// Files this store cannot use: each reads as empty and stays untouched until the next set.
struct CorruptCase {
  const char* name;
  // A std::string and not a C string, because the binary case starts with a NUL and needs its
  // explicit length of 4.
  std::string content;
};

// Two sorts of trouble: text that does not parse, and valid JSON that is no object, such as 42 or
// the array.
const CorruptCase kCorrupt[] = {
    {"truncatedJson", "{\"id\": \"12"},
    {"notJson", "id=12345\n"},
    {"arrayNotObject", "[1, 2, 3]"},
    {"bareNumber", "42"},
    {"empty", ""},
    {"binary", std::string("\0\xff\xfe{", 4)},
};

class EngineDataPreferencesCorrupt : public EngineDataPreferences, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(EngineDataPreferencesCorrupt, ReadsEmptyAndIsReplacedOnlyBySet) {
  writeText(file, GetParam().content);
  Preferences prefs(file);
  EXPECT_FALSE(prefs.has("id"));
  // Comparing the bytes shows that construction alone neither rewrites nor moves the file.
  EXPECT_EQ(readText(file), GetParam().content) << "reading must not destroy the file";

  ASSERT_TRUE(prefs.set("id", PrefValue{"7"}));
  const auto json = nlohmann::json::parse(readText(file));
  // Compares the whole document, so leftovers of the old content would fail it as well.
  EXPECT_EQ(json, (nlohmann::json{{"id", "7"}}));
  EXPECT_EQ(Preferences(file).get("id"), PrefValue{"7"});
}

INSTANTIATE_TEST_SUITE_P(Files, EngineDataPreferencesCorrupt, ::testing::ValuesIn(kCorrupt),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(EngineDataPreferences, ForeignValueKindsAreIgnoredButTheRestIsRead) {
  // Of the numbers only -3 is an integer; 0.5 is dropped along with the boolean and the list.
  writeText(file, R"({"id": "9", "flag": true, "ratio": 0.5, "list": [1], "n": -3})");
  Preferences prefs(file);
  EXPECT_EQ(prefs.get("id"), PrefValue{"9"});
  EXPECT_EQ(prefs.get("n"), PrefValue{std::int64_t{-3}});
  EXPECT_FALSE(prefs.has("flag"));
  EXPECT_FALSE(prefs.has("ratio"));
  EXPECT_FALSE(prefs.has("list"));
}

TEST_F(EngineDataPreferences, UnwritablePlaceFailsWithoutThrowingAndKeepsTheValueInMemory) {
  // A regular file in a folder's place defeats folder creation for every user, whereas a
  // permission bit would not stop a test run as root.
  writeText(dir / "blocker", "a file where a folder should be");
  Preferences prefs(dir / "blocker" / "prefs.json");
  EXPECT_FALSE(prefs.set("id", PrefValue{"1"}));
  // set() changes the map before it writes, so the value is there although the call returned
  // false.
  EXPECT_EQ(prefs.get("id"), PrefValue{"1"});
}

TEST_F(EngineDataPreferences, AFolderOfTheFilesNameIsSetAsideAndTheNextChangeIsSaved) {
  // The inner folder makes this one non-empty and later identifies it under its new name.
  std::filesystem::create_directories(file / "inside");
  // An optional lets construction happen inside ASSERT_NO_THROW while the object outlives that
  // macro's block.
  std::optional<Preferences> prefs;
  ASSERT_NO_THROW(prefs.emplace(file));
  EXPECT_FALSE(prefs->has("device_identifier"));
  EXPECT_TRUE(prefs->set("device_identifier", PrefValue{"fresh"}));
  EXPECT_EQ(Preferences(file).get("device_identifier"), PrefValue{"fresh"});
  // Each match adds one: the name must have the damaged prefix and the entry must still hold
  // "inside".
  int aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    aside += e.path().filename().string().starts_with("prefs.json.damaged-") && std::filesystem::exists(e.path() / "inside");
  EXPECT_EQ(aside, 1) << "the folder is kept, under another name";
}

// The file linked to an endless device: read with a bound, never to the end of memory.
TEST_F(EngineDataPreferences, ALinkToAnEndlessDeviceReadsAsMissing) {
  // /dev/zero never ends and reports a size of 0, so a check of the reported size alone would not
  // bound the read.
  std::filesystem::create_symlink("/dev/zero", file);
  EXPECT_FALSE(Preferences(file).has("id"));
}

TEST_F(EngineDataPreferences, GarbageIsSaidInTheFailureLog) {
  // The log is shared by the whole process, so entries left by earlier tests would upset the
  // count.
  plenwick::clearFailureLog();
  writeText(file, "id=12345\n");
  Preferences prefs(file);
  // Fatal, because the next line indexes the first entry. The constructor alone must log, without
  // any set.
  ASSERT_EQ(plenwick::loggedFailures().size(), 1u);
  EXPECT_EQ(plenwick::loggedFailures()[0].where, file.string());
}

TEST_F(EngineDataPreferences, CreatesMissingFolders) {
  const auto nested = dir / "a" / "b" / "prefs.json";
  Preferences prefs(nested);
  // The two missing folders are made by the write; constructing the store creates nothing.
  ASSERT_TRUE(prefs.set("id", PrefValue{"1"}));
  EXPECT_EQ(Preferences(nested).get("id"), PrefValue{"1"});
}

}  // namespace
