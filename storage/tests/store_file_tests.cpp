// Store files that SQLite cannot use as the store's database are moved aside, never deleted, and
// a fresh one takes their place, so the next change is saved; a store that cannot write at all
// goes on in memory.
#include "storage/store_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "storage/game_database.h"
#include "storage/settings_store.h"
#include "base/failure_log.h"
#include "storage/tests/store_test_support.h"

namespace plenwick {
namespace {

namespace fs = std::filesystem;
using testing::catalogueOf;
using testing::countRows;
using testing::intEntry;
using testing::TempDir;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string randomBytes(std::size_t n) {
  std::mt19937 random(7);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// A real store file of many pages, cut to half its length.
void cutInHalf(const fs::path& file) {
  {
    eng::Database db(file);
    db.exec("CREATE TABLE filler (x TEXT)");
    db.exec("BEGIN");
    for (int i = 0; i < 200; ++i) db.exec("INSERT INTO filler VALUES (?)", std::string(500, 'x'));
    db.exec("COMMIT");
  }
  const std::string bytes = readAll(file);
  writeAll(file, bytes.substr(0, bytes.size() / 2));
}

// A small database whose header byte at `offset` is set to `value`.
void withHeaderByte(const fs::path& file, std::size_t offset, char value) {
  eng::Database(file).exec("CREATE TABLE t (x)");
  std::string bytes = readAll(file);
  bytes[offset] = value;
  writeAll(file, bytes);
}

// One way to spoil a store file, given the file's path.
struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> spoil;
};

const DamageCase kDamage[] = {
    {"randomBytes", [](const fs::path& f) { writeAll(f, randomBytes(4096)); }},
    {"shortText", [](const fs::path& f) { writeAll(f, "not a database"); }},
    {"cutInHalf", cutInHalf},
    {"aFolder", [](const fs::path& f) { fs::create_directories(f / "inside"); }},
    // SQLite would wait on a FIFO for a writer that never comes
    {"aFifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }},
    {"settingsTableOfAnotherShape",
     [](const fs::path& f) { eng::Database(f).exec("CREATE TABLE settings (a TEXT, b TEXT)"); }},
    {"settingsTableWithoutId",
     [](const fs::path& f) {
       eng::Database(f).exec(R"(CREATE TABLE settings ("key" TEXT, "var" TEXT, "text" TEXT, "int" INTEGER, "hash" TEXT))");
     }},
    {"valueColumnsOfOtherTypes",
     [](const fs::path& f) {
       eng::Database(f).exec(
           R"(CREATE TABLE settings (id INTEGER PRIMARY KEY, "key" TEXT, "var" TEXT, "text" INTEGER, "int" TEXT))");
     }},
    // a file format newer than SQLite's: one it may not read, and one it may read but not write
    {"readFormatTooNew", [](const fs::path& f) { withHeaderByte(f, 19, 3); }},
    {"writeFormatTooNew", [](const fs::path& f) { withHeaderByte(f, 18, 3); }},
};

// The two stores, as far as these tests need them: write a value and read it back.
struct StoreKind {
  const char* name;
  const char* file;
  std::function<void(const fs::path&, std::int64_t)> write;
  std::function<std::int64_t(const fs::path&)> read;
};

const StoreKind kStores[] = {
    {"settings", "settings.db",
     [](const fs::path& d, std::int64_t v) { SettingsStore(d, "English", catalogueOf({})).set("wins", v); },
     [](const fs::path& d) { return asInt(SettingsStore(d, "English", catalogueOf({})).get("wins")); }},
    {"data", "data.db", [](const fs::path& d, std::int64_t v) { GameDatabase(d).setSetting("user_id", v); },
     [](const fs::path& d) { return asInt(GameDatabase(d).getSetting("user_id")); }},
};

class StorageDamagedFile : public ::testing::TestWithParam<std::tuple<StoreKind, DamageCase>> {
 protected:
  TempDir dir;
  const StoreKind& store() const { return std::get<0>(GetParam()); }
  fs::path file() const { return dir / store().file; }
  std::vector<fs::path> asideFiles() const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir.path())) {
      if (e.path().filename().string().starts_with(std::string(store().file) + ".damaged-")) found.push_back(e.path());
    }
    return found;
  }
};

TEST_P(StorageDamagedFile, IsMovedAsideAndTheNextChangeIsSaved) {
  std::get<1>(GetParam()).spoil(file());
  const bool wasFolder = fs::is_directory(file());
  const bool wasFile = fs::is_regular_file(file());
  const std::string before = wasFile ? readAll(file()) : "";

  store().write(dir.path(), 41);
  EXPECT_EQ(store().read(dir.path()), 41) << "saved in the fresh file";

  const auto aside = asideFiles();
  ASSERT_EQ(aside.size(), 1u) << "moved aside once, not again at the next start";
  if (wasFolder) {
    EXPECT_TRUE(fs::exists(aside[0] / "inside"));
  } else if (!wasFile) {
    EXPECT_TRUE(fs::is_fifo(aside[0]));
  } else {
    EXPECT_EQ(readAll(aside[0]), before) << "kept byte for byte";
  }
}

INSTANTIATE_TEST_SUITE_P(Files, StorageDamagedFile, ::testing::Combine(::testing::ValuesIn(kStores), ::testing::ValuesIn(kDamage)),
                         [](const auto& testInfo) {
                           return std::string(std::get<0>(testInfo.param).name) + "_" + std::get<1>(testInfo.param).name;
                         });

TEST(StorageStoreFile, AStoreOfTheRightShapeKeepsItsRows) {
  TempDir dir;
  SettingsStore(dir.path(), "English", catalogueOf({})).set("wins", std::int64_t{3});
  SettingsStore again(dir.path(), "English", catalogueOf({}));
  EXPECT_EQ(again.get("wins"), SettingValue{std::int64_t{3}});
  EXPECT_TRUE(again.file().movedAside().empty());
  EXPECT_FALSE(again.file().inMemory());
  EXPECT_EQ(again.storageNotice(), "");
}

TEST(StorageStoreFile, AFullFileGoesOnInMemoryFromWhatItHeld) {
  TempDir dir;
  GameDatabase data(dir.path());
  data.setSetting("user_id", std::int64_t{12});
  // No page may be added from here on, as on a full disk.
  ASSERT_TRUE(data.database().exec("PRAGMA max_page_count = 1"));
  for (int i = 0; i < 100; ++i) data.addCard(i, 1, std::string(200, 'h'), 1);
  EXPECT_TRUE(data.file().inMemory());
  EXPECT_FALSE(data.storageNotice().empty());
  EXPECT_EQ(data.getSetting("user_id"), SettingValue{std::int64_t{12}}) << "carried into memory";
  EXPECT_EQ(data.allCards().size(), 100u) << "no award lost for this session";
  EXPECT_EQ(GameDatabase(dir.path()).getSetting("user_id"), SettingValue{std::int64_t{12}}) << "the file is intact";
}

// The game keeps its stores open while other programs (the settings tool, a test) open and close
// the same files. Every change it saves must stay where the others read it: a program closing the
// file must never take the store's write-ahead log away from the one still using it.
TEST(StorageStoreFile, ChangesStayVisibleWhileAnotherProgramOpensAndClosesTheStore) {
  TempDir dir;
  SettingsStore(dir.path(), "English", catalogueOf({})).set("wins", std::int64_t{1});
  int toChild[2], toParent[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(toParent), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The game: one store, open throughout, saving twice.
    SettingsStore game(dir.path(), "English", catalogueOf({}));
    char step = 0;
    game.set("wins", std::int64_t{2});
    (void)!write(toParent[1], "1", 1);
    (void)!read(toChild[0], &step, 1);
    game.set("wins", std::int64_t{3});
    (void)!write(toParent[1], "2", 1);
    (void)!read(toChild[0], &step, 1);
    _exit(0);
  }
  char step = 0;
  ASSERT_EQ(read(toParent[0], &step, 1), 1);
  EXPECT_EQ(SettingsStore(dir.path(), "English", catalogueOf({})).get("wins"), SettingValue{std::int64_t{2}});
  ASSERT_EQ(write(toChild[1], "go", 1), 1);
  ASSERT_EQ(read(toParent[0], &step, 1), 1);
  EXPECT_EQ(SettingsStore(dir.path(), "English", catalogueOf({})).get("wins"), SettingValue{std::int64_t{3}})
      << "the second change, made after another program had opened and closed the file";
  ASSERT_EQ(write(toChild[1], "go", 1), 1);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Runs `body` in a child process that may not make any file grow: a full disk, as far as the
// stores can tell (a read-only folder or mount does not stop root, this does). The child's exit
// status is body's result.
int withFullDisk(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
    const rlimit full{0, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &full);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A store that can be read but not written opens with what it holds, plays on in memory and
// leaves the file as it was; the next start with room again saves as usual.
TEST(StorageStoreFile, AStoreThatCannotBeWrittenOpensWithWhatItHolds) {
  for (const bool leftByAKilledRun : {false, true}) {
    TempDir dir;
    const pid_t writer = fork();
    if (writer == 0) {
      SettingsStore(dir.path(), "English", catalogueOf({})).set("wins", std::int64_t{7});
      GameDatabase(dir.path()).addCard(3, 1, "", 1);
      // a killed run leaves its last commits in the write-ahead log, not yet in the file
      if (leftByAKilledRun) {
        SettingsStore store(dir.path(), "English", catalogueOf({}));
        store.set("lastGame", std::string("saved"));
        _exit(0);
      }
      _exit(0);
    }
    waitpid(writer, nullptr, 0);
    const int status = withFullDisk([&] {
      SettingsStore settings(dir.path(), "English", catalogueOf({intEntry("sound", 1)}));
      GameDatabase data(dir.path());
      if (settings.get("wins") != SettingValue{std::int64_t{7}}) return 10;
      if (leftByAKilledRun && settings.get("lastGame") != SettingValue{std::string("saved")}) return 11;
      if (data.allCards().size() != 1) return 12;
      if (!settings.file().inMemory() || settings.storageNotice().empty()) return 13;
      settings.set("wins", std::int64_t{8});
      if (settings.get("wins") != SettingValue{std::int64_t{8}}) return 14;  // plays on in memory
      return 0;
    });
    EXPECT_EQ(status, 0) << (leftByAKilledRun ? "left by a killed run" : "closed cleanly");
    SettingsStore again(dir.path(), "English", catalogueOf({}));
    EXPECT_EQ(again.get("wins"), SettingValue{std::int64_t{7}}) << "the file is as it was";
    EXPECT_FALSE(again.file().inMemory()) << "room again: the next start saves";
    again.set("wins", std::int64_t{9});
    EXPECT_EQ(SettingsStore(dir.path(), "English", catalogueOf({})).get("wins"), SettingValue{std::int64_t{9}});
  }
}

TEST(StorageStoreFile, AReadOnlyFolderOpensTheStoreWithWhatItHolds) {
  TempDir dir;
  SettingsStore(dir.path(), "English", catalogueOf({})).set("wins", std::int64_t{7});
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  const bool stillWritable = std::ofstream(dir / "probe").good();
  if (stillWritable) {
    fs::permissions(dir.path(), fs::perms::owner_all);
    GTEST_SKIP() << "running as root: permission bits do not stop writes (the full-disk case covers this)";
  }
  {
    SettingsStore store(dir.path(), "English", catalogueOf({}));
    EXPECT_EQ(store.get("wins"), SettingValue{std::int64_t{7}});
    EXPECT_TRUE(store.file().inMemory());
  }
  fs::permissions(dir.path(), fs::perms::owner_all);
}

// Another program (a second copy of the game, a backup tool) holds the file's write lock: a write
// fails at once, says so once, is read back, and reaches the file at the next write once the lock
// is let go, or when the store closes.
TEST(StorageStoreFile, ALockHeldByAnotherConnectionKeepsTheChangesUntilItIsLetGo) {
  TempDir dir;
  clearFailureLog();
  auto store = std::make_unique<SettingsStore>(dir.path(), "English", catalogueOf({}));
  store->set("wins", std::int64_t{1});
  eng::Database other(dir / "settings.db");
  ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));

  store->set("wins", std::int64_t{2});
  store->set("lastGame", std::string("after the move"));
  EXPECT_EQ(store->get("wins"), SettingValue{std::int64_t{2}}) << "read back while kept";
  EXPECT_EQ(store->file().pendingWrites(), 2u);
  EXPECT_FALSE(store->storageNotice().empty());
  ASSERT_EQ(loggedFailures().size(), 1u) << "said once, not at every move";
  EXPECT_EQ(loggedFailures()[0].where, (dir / "settings.db").string());

  ASSERT_TRUE(other.exec("ROLLBACK"));
  store->set("sound", std::int64_t{0});
  EXPECT_EQ(store->file().pendingWrites(), 0u);
  EXPECT_EQ(store->storageNotice(), "");
  SettingsStore reader(dir.path(), "English", catalogueOf({}));
  EXPECT_EQ(reader.get("wins"), SettingValue{std::int64_t{2}});
  EXPECT_EQ(reader.get("lastGame"), SettingValue{std::string("after the move")});
  EXPECT_EQ(reader.get("sound"), SettingValue{std::int64_t{0}});

  // held again, and let go only as the game quits
  ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
  store->set("wins", std::int64_t{3});
  ASSERT_TRUE(other.exec("ROLLBACK"));
  store.reset();
  EXPECT_EQ(reader.get("wins"), SettingValue{std::int64_t{3}}) << "written when the store closed";
}

// A second copy of the game on the same folder reads the stores, says so, and never writes over
// what the first one saves.
TEST(StorageStoreFile, ASecondCopyOnTheSameFolderReadsAndSavesNothing) {
  TempDir dir;
  FolderLock::takePart(true);  // as the game does
  int toChild[2], toParent[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(toParent), 0);
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    SettingsStore game(dir.path(), "English", catalogueOf({}));
    game.set("lastGame", std::string("the first copy's move"));
    char step = 0;
    (void)!write(toParent[1], "1", 1);
    (void)!read(toChild[0], &step, 1);
    _exit(0);
  }
  char step = 0;
  ASSERT_EQ(read(toParent[0], &step, 1), 1);
  {
    SettingsStore second(dir.path(), "English", catalogueOf({}));
    EXPECT_EQ(second.get("lastGame"), SettingValue{std::string("the first copy's move")});
    EXPECT_TRUE(second.file().inMemory());
    EXPECT_NE(second.storageNotice().find("Another copy of the game"), std::string::npos) << second.storageNotice();
    second.set("lastGame", std::string("the second copy's move"));
    EXPECT_EQ(second.get("lastGame"), SettingValue{std::string("the second copy's move")}) << "plays on in memory";
  }
  ASSERT_EQ(write(toChild[1], "go", 1), 1);
  waitpid(first, nullptr, 0);
  SettingsStore after(dir.path(), "English", catalogueOf({}));
  EXPECT_EQ(after.get("lastGame"), SettingValue{std::string("the first copy's move")});
  EXPECT_FALSE(after.file().inMemory()) << "the first copy gone, the folder is this one's";
  FolderLock::takePart(false);
}

TEST(StorageStoreFile, AFirstStartLockedOutKeepsEveryDefault) {
  TempDir dir;
  SettingsStore(dir.path(), "English", catalogueOf({}));  // the file and its table, no rows yet
  eng::Database other(dir / "settings.db");
  ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
  {
    SettingsStore store(dir.path(), "English", catalogueOf({intEntry("sound", 1), intEntry("music", 0)}));
    EXPECT_EQ(store.get("sound"), SettingValue{std::int64_t{1}});
    ASSERT_TRUE(other.exec("ROLLBACK"));
  }
  SettingsStore again(dir.path(), "English", catalogueOf({}));
  EXPECT_EQ(again.get("sound"), SettingValue{std::int64_t{1}});
  eng::Database check(dir / "settings.db");
  EXPECT_EQ(countRows(check, R"(SELECT count(*) FROM settings WHERE "key" = 'music')"), 1) << "written once";
}

}  // namespace
}  // namespace plenwick
