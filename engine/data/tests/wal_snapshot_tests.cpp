// A log-mode database read without writing anything: the file and its log's committed pages.
#include "engine/data/wal_snapshot.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/data/database.h"
#include "engine/data/tests/open_database.h"
#include "engine/data/tests/temp_dir.h"

namespace eng {
namespace {

// A failed query gives -1, which keeps it apart from an empty table, where count(*) still returns
// a row holding 0.
std::int64_t rowsOf(Database& db) {
  const DbRows rows = db.query("SELECT count(*) FROM t").valueOr({});
  return rows.empty() ? -1 : std::get<std::int64_t>(rows[0][0]);
}

// A run killed after `rows` commits: they are in the log, not yet in the file.
void killedAfterCommits(const std::filesystem::path& file, int rows) {
  // A child process is used because closing the last connection normally would copy the log into
  // the file and delete it.
  const pid_t child = fork();
  if (child == 0) {
    Database db = eng::testing::openDatabase(file);
    (void)db.query("PRAGMA journal_mode = WAL");
    (void)db.exec("CREATE TABLE t (x TEXT)");
    // Each insert commits by itself. Forty rows stay far below the 1000 log pages at which SQLite
    // by default starts copying them back.
    for (int i = 0; i < rows; ++i) (void)db.exec("INSERT INTO t VALUES (?)", std::string(300, 'r'));
    // _exit runs no destructors, so db is never closed.
    _exit(0);
  }
  waitpid(child, nullptr, 0);
}

TEST(EngineDataWalSnapshot, HoldsEveryCommitOfTheLogAndIgnoresATornEnd) {
  // Inside eng this name means eng::testing, not GoogleTest's ::testing.
  testing::TempDir dir;
  const auto file = dir / "store.db";
  killedAfterCommits(file, 40);
  ASSERT_GT(std::filesystem::file_size(file.string() + "-wal"), 0u) << "the commits wait in the log";
  {
    // With SQLite's default 4096-byte pages a frame takes 4120 bytes, so these 5000 are refused
    // for their content, not for being too short.
    std::ofstream(file.string() + "-wal", std::ios::app | std::ios::binary) << std::string(5000, '\x7f');
  }
  const auto image = walSnapshot(file, 1 << 24);
  ASSERT_TRUE(image);
  Database db = Database::fromImage(*image);
  EXPECT_EQ(rowsOf(db), 40);
  EXPECT_TRUE(db.exec("INSERT INTO t VALUES ('more')").ok()) << "the copy takes changes";
  EXPECT_EQ(rowsOf(db), 41);
}

TEST(EngineDataWalSnapshot, AFileWithoutALogIsReadAsItIsAndATooLargeOneNotAtAll) {
  testing::TempDir dir;
  const auto file = dir / "plain.db";
  (void)eng::testing::openDatabase(file).exec("CREATE TABLE t (x)");
  const auto image = walSnapshot(file, 1 << 24);
  ASSERT_TRUE(image);
  Database db = Database::fromImage(*image);
  // 0 and not -1: the table itself was found in the image.
  EXPECT_EQ(rowsOf(db), 0);
  // The smallest SQLite page is 512 bytes, so no database with a table fits in 100.
  EXPECT_EQ(walSnapshot(file, 100), std::nullopt);
  EXPECT_EQ(walSnapshot(dir / "missing.db", 1 << 24), std::nullopt);
  EXPECT_FALSE(
      Database::fromImage("not a database at all, not even close to one").query("SELECT 1 FROM t").valueOr({}).size());
}

}  // namespace
}  // namespace eng
