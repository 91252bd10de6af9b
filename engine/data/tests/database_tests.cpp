/*
 * Runs Database against real SQLite files in temporary folders: opening, binding, type conversion,
 * failures and moving. Most tests share a fixture that makes a new file with an empty table t for
 * each test, while the open and move tests build their own connections. Two tables of cases drive
 * parameterised suites on top of that fixture, one for what a column stores and one for statements
 * that must fail. Failures are read from return values, ok() and lastError(), not from exceptions.
 */
#include "engine/data/database.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/data/tests/temp_dir.h"

namespace {

using eng::Database;
using eng::DbRows;
using eng::DbValue;

class EngineDataDatabase : public ::testing::Test {
 protected:
  // Must stay above db: the path of db is built from it, and members are destroyed in reverse, so
  // the connection goes before its folder object does.
  eng::testing::TempDir dir;
  Database db{dir / "test.db"};

  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
    // table.
    ASSERT_TRUE(db.isOpen()) << db.lastError();
    // An INTEGER PRIMARY KEY is SQLite's row id, so inserts that leave id out get one assigned.
    ASSERT_TRUE(db.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, i INTEGER, s TEXT, r REAL)"));
  }
};

TEST(EngineDataDatabaseOpen, CreatesAMissingFileAndKeepsItsRows) {
  eng::testing::TempDir dir;
  const auto file = dir / "new.db";
  {
    Database db(file);
    ASSERT_TRUE(db.isOpen());
    ASSERT_TRUE(db.exec("CREATE TABLE t (v TEXT)"));
    ASSERT_TRUE(db.exec("INSERT INTO t (v) VALUES (?)", "kept"));
  }
  EXPECT_TRUE(std::filesystem::exists(file));
  // The first connection ended with the block above, so this one can find the row only in the
  // file.
  Database again(file);
  EXPECT_EQ(again.query("SELECT v FROM t"), (DbRows{{DbValue{"kept"}}}));
}

TEST(EngineDataDatabaseOpen, UnopenableFileGivesAClosedConnectionThatFailsQuietly) {
  eng::testing::TempDir dir;
  // SQLite creates a missing file but not a missing folder, so this path cannot be opened.
  Database db(dir / "no-such-folder" / "x.db");
  EXPECT_FALSE(db.isOpen());
  EXPECT_FALSE(db.lastError().empty());
  EXPECT_FALSE(db.exec("CREATE TABLE t (v TEXT)"));
  // An empty result looks the same for a failed query and for one without matches; only ok() tells
  // them apart.
  EXPECT_TRUE(db.query("SELECT 1").empty());
  EXPECT_FALSE(db.ok());
}

TEST_F(EngineDataDatabase, HostileTextIsStoredVerbatim) {
  // Spliced into the SQL, the first quote would end the literal and the rest would run as
  // statements. The ?1 and %s would show up any later pass that treats the value as a placeholder
  // or a format.
  const std::string hostile = "Robert'); DROP TABLE t; -- \"quoted\" ?1 %s \\ ' ''";
  ASSERT_TRUE(db.exec("INSERT INTO t (s) VALUES (?)", hostile));
  EXPECT_EQ(db.query("SELECT s FROM t"), (DbRows{{DbValue{hostile}}}));
  // The table is still there and holds exactly that one row.
  EXPECT_EQ(db.query("SELECT count(*) FROM t"), (DbRows{{DbValue{std::int64_t{1}}}}));
  // And the same text finds the row again as a bound search key.
  EXPECT_EQ(db.query("SELECT count(*) FROM t WHERE s = ?", hostile).at(0).at(0), DbValue{std::int64_t{1}});
}

TEST_F(EngineDataDatabase, TextKeepsEmbeddedNulAndUnicode) {
  // The length 3 matters: built from the bare literal, the string would end at the NUL and hold
  // only "a".
  const std::string text = std::string("a\0b", 3) + " Русский 日本語 한국어";
  ASSERT_TRUE(db.exec("INSERT INTO t (s) VALUES (?)", text));
  EXPECT_EQ(db.query("SELECT s FROM t").at(0).at(0), DbValue{text});
}

// What SQLite keeps for a value bound into a column of each affinity.
struct AffinityCase {
  // Becomes the end of the test's name, so it must be unique in the table and made of letters,
  // digits or underscores.
  const char* name;
  // Joined into the SQL text, because a column name cannot be bound as a parameter.
  const char* column;
  DbValue bound;
  DbValue stored;
};

// SQLite converts by the column's declared type where that loses nothing: text "57" in the INTEGER
// column becomes 57, while "ab" stays text. 9007199254740993 is 2^53 + 1, which a double cannot
// hold, so a detour through floating point would come back as 9007199254740992.
const AffinityCase kAffinity[] = {
    {"integerTextBecomesInteger", "i", DbValue{"57"}, DbValue{std::int64_t{57}}},
    {"zeroTextBecomesInteger", "i", DbValue{"0"}, DbValue{std::int64_t{0}}},
    {"wordStaysText", "i", DbValue{"ab"}, DbValue{"ab"}},
    {"emptyTextStaysText", "i", DbValue{""}, DbValue{""}},
    {"nullStaysNull", "i", DbValue{}, DbValue{}},
    {"largeInteger", "i", DbValue{std::int64_t{9007199254740993}}, DbValue{std::int64_t{9007199254740993}}},
    {"realInRealColumn", "r", DbValue{1.5}, DbValue{1.5}},
    {"integerInTextColumnBecomesText", "s", DbValue{std::int64_t{57}}, DbValue{"57"}},
    {"numericTextInTextColumnStaysText", "s", DbValue{"57"}, DbValue{"57"}},
};

class EngineDataDatabaseAffinity : public EngineDataDatabase, public ::testing::WithParamInterface<AffinityCase> {};

TEST_P(EngineDataDatabaseAffinity, KeepsSqliteStorageClass) {
  const AffinityCase& c = GetParam();
  const std::string column = c.column;
  ASSERT_TRUE(db.exec("INSERT INTO t (" + column + ") VALUES (?)", c.bound));
  EXPECT_EQ(db.query("SELECT " + column + " FROM t").at(0).at(0), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Columns, EngineDataDatabaseAffinity, ::testing::ValuesIn(kAffinity),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(EngineDataDatabase, BindsParametersInOrderFromNativeTypes) {
  // An empty optional and a nullptr must both arrive as NULL, here in the second row's i and r.
  const std::optional<int> none;
  ASSERT_TRUE(db.exec("INSERT INTO t (i, s, r) VALUES (?, ?, ?)", 7, std::string("x"), 2.25));
  ASSERT_TRUE(db.exec("INSERT INTO t (i, s, r) VALUES (?, ?, ?)", none, "y", nullptr));
  // The ids are assigned as 1 and 2, so ordering by id gives the rows as inserted. 2.25 is exact
  // in binary and can be compared for equality.
  EXPECT_EQ(db.query("SELECT i, s, r FROM t ORDER BY id"),
            (DbRows{{DbValue{std::int64_t{7}}, DbValue{"x"}, DbValue{2.25}},
                    {DbValue{}, DbValue{"y"}, DbValue{}}}));
}

TEST_F(EngineDataDatabase, RowsComeBackInTheQuerysOrder) {
  // Inserted as 3, 1, 2 so that neither insertion order nor ascending order could pass for the
  // expected 3, 2, 1.
  for (int i : {3, 1, 2}) ASSERT_TRUE(db.exec("INSERT INTO t (i) VALUES (?)", i));
  EXPECT_EQ(db.query("SELECT i FROM t ORDER BY i DESC"),
            (DbRows{{DbValue{std::int64_t{3}}}, {DbValue{std::int64_t{2}}}, {DbValue{std::int64_t{1}}}}));
  // No matching row is a success: the result is empty and ok() stays true.
  EXPECT_TRUE(db.query("SELECT i FROM t WHERE i > ?", 10).empty());
  EXPECT_TRUE(db.ok());
}

// Statements that must fail without throwing, each leaving an error text.
struct FailureCase {
  const char* name;
  const char* sql;
  // Held as a list because the number of values varies by case; hence execValues and queryValues
  // in place of the variadic calls.
  std::vector<DbValue> params;
};

// SQLite itself reads an unbound ? as NULL, and its prepare call compiles only the first statement
// of a text, so tooFewParameters and secondStatement depend on checks made by Database.
const FailureCase kFailures[] = {
    {"syntaxError", "SELEC nonsense", {}},
    {"missingTable", "SELECT * FROM nowhere", {}},
    {"tooFewParameters", "INSERT INTO t (i, s) VALUES (?, ?)", {DbValue{std::int64_t{1}}}},
    {"tooManyParameters", "INSERT INTO t (i) VALUES (?)", {DbValue{std::int64_t{1}}, DbValue{"x"}}},
    {"secondStatement", "INSERT INTO t (i) VALUES (?); DELETE FROM t", {DbValue{std::int64_t{1}}}},
    {"emptyText", "   ", {}},
    {"constraint", "INSERT INTO t (id) VALUES (1)", {}},
};

class EngineDataDatabaseFailure : public EngineDataDatabase, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(EngineDataDatabaseFailure, ReportsWithoutThrowingAndChangesNothing) {
  const FailureCase& c = GetParam();
  // The constraint case needs this row, as its own insert of id 1 must collide with it. The row
  // also shows that the DELETE in secondStatement never ran.
  ASSERT_TRUE(db.exec("INSERT INTO t (id, i) VALUES (1, 100)"));
  EXPECT_FALSE(db.execValues(c.sql, c.params));
  EXPECT_FALSE(db.ok());
  EXPECT_FALSE(db.lastError().empty());
  // The same statement must be refused on the query path too.
  EXPECT_TRUE(db.queryValues(c.sql, c.params).empty());
  // Nothing was run: the one row is still the only row.
  EXPECT_EQ(db.query("SELECT id, i FROM t"), (DbRows{{DbValue{std::int64_t{1}}, DbValue{std::int64_t{100}}}}));
  EXPECT_TRUE(db.ok()) << "a successful statement clears the error";
  EXPECT_TRUE(db.lastError().empty());
}

INSTANTIATE_TEST_SUITE_P(Statements, EngineDataDatabaseFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(EngineDataDatabase, TrailingSemicolonsAndSpaceAreOneStatement) {
  // What follows the first semicolon is empty, so this passes where secondStatement, with a real
  // statement there, must fail.
  EXPECT_TRUE(db.exec("INSERT INTO t (i) VALUES (?);  ;\n", 1));
  EXPECT_EQ(db.query("SELECT count(*) FROM t").at(0).at(0), DbValue{std::int64_t{1}});
}

TEST_F(EngineDataDatabase, LastInsertIdFollowsInserts) {
  ASSERT_TRUE(db.exec("INSERT INTO t (id, i) VALUES (41, 0)"));
  // Without an explicit id SQLite takes the largest one plus one, here 41 + 1.
  ASSERT_TRUE(db.exec("INSERT INTO t (i) VALUES (0)"));
  EXPECT_EQ(db.lastInsertId(), 42);
}

TEST(EngineDataDatabaseMove, MovedConnectionKeepsWorking) {
  eng::testing::TempDir dir;
  Database a(dir / "m.db");
  Database b = std::move(a);
  // Using a after the move is intended: it must act as a closed connection, not crash.
  EXPECT_FALSE(a.isOpen());
  EXPECT_FALSE(a.exec("SELECT 1"));
  EXPECT_TRUE(b.exec("CREATE TABLE t (v)"));
}

TEST(EngineDataDatabaseOpen, NonDatabaseFileFailsQuietly) {
  eng::testing::TempDir dir;
  const auto file = dir / "junk.db";
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // Database opens it.
  std::ofstream(file) << "this is not a database file, only some text that is long enough";
  Database db(file);
  // SQLite reads a file's header only when first needed, so the failure is expected from the first
  // statement and isOpen() is not checked.
  EXPECT_FALSE(db.exec("CREATE TABLE t (v)"));
  EXPECT_FALSE(db.lastError().empty());
}

}  // namespace
