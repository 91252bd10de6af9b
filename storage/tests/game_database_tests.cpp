/*
 * Runs GameDatabase against a real data.db in a temporary folder, covering the name/value table
 * behind getSetting and setSetting and the collection table behind the card calls. Tests act
 * through the store and then look at the rows over a second connection to the same file, which
 * also plants rows the store would not write itself. A further GameDatabase on the same folder
 * stands for a restart. The last tests replace a collection while awards arrive, refuse a
 * replacement halfway, and open a folder that cannot be used.
 */
#include "storage/game_database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/data/tests/open_database.h"
#include "storage/collection_replacement.h"
#include "storage/tests/store_test_support.h"

namespace plenwick {
namespace {

using eng::DbRows;
using eng::DbValue;
using ::testing::ElementsAre;
using testing::countRows;
using testing::TempDir;

SettingValue num(std::int64_t v) { return SettingValue{v}; }
SettingValue txt(const char* v) { return SettingValue{std::string(v)}; }

// Each test gets a fresh object and so its own folder. The member order matters: dir is built
// before data, which opens its file there, and is destroyed after it.
class StorageGameDatabase : public ::testing::Test {
 protected:
  TempDir dir;
  GameDatabase data{dir.path()};
  // A separate connection sees only what the store has committed to the file, not writes the store
  // still holds back.
  eng::Database raw() { return eng::testing::openDatabase(dir / "data.db"); }
};

// A missing row is not an error and reads as the integer zero, so a caller cannot tell it from a
// stored zero.
TEST_F(StorageGameDatabase, AnUnwrittenNameReadsZero) {
  EXPECT_EQ(data.getSetting("pushID"), num(0));
}

// Reading back zero would pass without any row, so the raw query is what proves the write. The
// text and hash columns stay NULL.
TEST_F(StorageGameDatabase, StoringZeroCreatesTheRow) {
  data.setSetting("user_id", num(0));
  EXPECT_EQ(data.getSetting("user_id"), num(0));
  auto db = raw();
  EXPECT_EQ(db.query(R"(SELECT "var", "text", "int", "hash" FROM settings)").valueOr({}),
            (DbRows{{DbValue{"user_id"}, DbValue{}, DbValue{std::int64_t{0}}, DbValue{}}}));
}

struct AffinityCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  SettingValue written;
  SettingValue read;
};

// The value column has integer affinity: what reads as an integer becomes one.
const AffinityCase kAffinity[] = {
    {"countryCode", txt("NO"), txt("NO")},
    {"zeroText", txt("0"), num(0)},
    {"numericText", txt("57"), num(57)},
    {"negativeText", txt("-3"), num(-3)},
    {"word", txt("ab"), txt("ab")},
    {"integer", num(123456789012), num(123456789012)},
    {"emptyText", txt(""), num(0)},
    {"pushToken", txt("a1b2c3d4e5f6"), txt("a1b2c3d4e5f6")},
};

class StorageGameDatabaseAffinity : public StorageGameDatabase, public ::testing::WithParamInterface<AffinityCase> {};

// SQLite converts on the way in: "57" is stored as the integer 57, while "a1b2c3d4e5f6" is no
// number and stays text. The empty text is no number either, so its zero comes from the store and
// not from the column.
TEST_P(StorageGameDatabaseAffinity, ReadsBackWhatTheColumnKept) {
  data.setSetting("selected_country", GetParam().written);
  EXPECT_EQ(data.getSetting("selected_country"), GetParam().read);
  // A second store has seen no setSetting call, so its answer has to come from the file.
  EXPECT_EQ(GameDatabase(dir.path()).getSetting("selected_country"), GetParam().read) << "after a restart";
}

INSTANTIATE_TEST_SUITE_P(Values, StorageGameDatabaseAffinity, ::testing::ValuesIn(kAffinity),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// With two rows of one name, the read gives 2, the value of the higher id, and the write puts 77
// in both. The text 'keep' and the hash 'h' show that a write touches the int column alone.
TEST_F(StorageGameDatabase, SetUpdatesEveryRowOfTheNameAndGetReadsTheLast) {
  auto db = raw();
  ASSERT_TRUE(db.exec(R"(INSERT INTO settings ("var", "text", "int", "hash") VALUES )"
                      R"(('user_id', 'keep', 1, 'h'), ('user_id', NULL, 2, NULL))")
                  .ok());
  EXPECT_EQ(data.getSetting("user_id"), num(2));
  data.setSetting("user_id", num(77));
  EXPECT_EQ(db.query(R"(SELECT "text", "int", "hash" FROM settings ORDER BY id)").valueOr({}),
            (DbRows{{DbValue{"keep"}, DbValue{std::int64_t{77}}, DbValue{"h"}},
                    {DbValue{}, DbValue{std::int64_t{77}}, DbValue{}}}));
}

// The last row decides even when it is NULL: the read does not fall back to the earlier 'tok'.
// That text can sit in the integer column because it does not read as a number.
TEST_F(StorageGameDatabase, LastRowWithAnEmptyValueReadsZero) {
  auto db = raw();
  ASSERT_TRUE(db.exec(R"(INSERT INTO settings ("var", "int") VALUES ('pushID', 'tok'), ('pushID', NULL))").ok());
  EXPECT_EQ(data.getSetting("pushID"), num(0));
}

// Three writes to two names must leave two rows, including when the second write repeats the value
// already stored.
TEST_F(StorageGameDatabase, RepeatedSetsKeepOneRow) {
  data.setSetting("allow_notifications_request", num(1));
  data.setSetting("allow_notifications_request", num(1));
  data.setSetting("pushID", txt("tok"));
  auto db = raw();
  EXPECT_EQ(countRows(db, "SELECT count(*) FROM settings"), 2);
  EXPECT_EQ(data.getSetting("allow_notifications_request"), num(1));
}

// Pasted into a statement, the quote after x would end the literal and let the DROP run. The zero
// for "x" shows that the name was not cut at the quote either.
TEST_F(StorageGameDatabase, NamesAndValuesWithSqlAreStoredVerbatim) {
  const std::string name = R"(x'); DROP TABLE settings; --)";
  data.setSetting(name, txt("it's \"fine\""));
  EXPECT_EQ(data.getSetting(name), txt("it's \"fine\""));
  EXPECT_EQ(data.getSetting("x"), num(0));
}

TEST_F(StorageGameDatabase, TablesHaveExactlyTheirColumns) {
  auto db = raw();
  auto columns = [&](const char* table) {
    std::vector<std::string> described;
    for (const auto& row : db.query(std::string("PRAGMA table_info(") + table + ")").valueOr({})) {
      described.push_back(std::get<std::string>(row[1]) + " " + std::get<std::string>(row[2]) +
                          (std::get<std::int64_t>(row[5]) ? " pk" : ""));
    }
    return described;
  };
  EXPECT_THAT(columns("collection"),
              ElementsAre("id INTEGER pk", "card INT", "type INT", "date INT", "hash TEXT"));
  EXPECT_THAT(columns("settings"), ElementsAre("id INTEGER pk", "var TEXT", "text TEXT", "int INTEGER", "hash TEXT"));
  // table_info does not report AUTOINCREMENT, so the stored CREATE statement is searched. The
  // keyword keeps SQLite from giving a deleted row's id to a new row.
  const auto sql = db.query("SELECT sql FROM sqlite_master WHERE name = 'collection'").valueOr({});
  ASSERT_EQ(sql.size(), 1u);
  EXPECT_THAT(std::get<std::string>(sql[0][0]), ::testing::HasSubstr("AUTOINCREMENT"));
}

// Owning a card twice means two rows with their own dates; only distinctCards folds them into one.
// An empty hash is stored as empty text, not NULL.
TEST_F(StorageGameDatabase, DuplicateAwardsAreSeparateRows) {
  data.addCard(113, 3, "", 1700000000);
  data.addCard(113, 3, "", 1700000001);
  EXPECT_THAT(data.allCards(), ElementsAre(CollectionKey{113, 3}, CollectionKey{113, 3}));
  EXPECT_THAT(data.distinctCards(), ElementsAre(CollectionKey{113, 3}));
  auto db = raw();
  EXPECT_EQ(
      db.query(R"(SELECT "card", "type", "date", "hash" FROM collection ORDER BY id)").valueOr({}),
      (DbRows{{DbValue{std::int64_t{113}}, DbValue{std::int64_t{3}}, DbValue{std::int64_t{1700000000}}, DbValue{""}},
              {DbValue{std::int64_t{113}}, DbValue{std::int64_t{3}}, DbValue{std::int64_t{1700000001}}, DbValue{""}}}));
}

// Card 11 is added twice as type 1 and once as type 3, so a query that ignored the type would
// show. Lists follow the order of adding, except distinctCards, whose order is left open here.
TEST_F(StorageGameDatabase, CollectionQueriesSelectByTypeAndPair) {
  data.addCard(11, 1, "", 10);
  data.addCard(52, 2, "sync", 11);
  data.addCard(410, 1, "sync", 12);
  data.addCard(11, 3, "", 13);
  data.addCard(11, 1, "", 14);
  EXPECT_THAT(data.cardsOfType(1),
              ElementsAre(CollectionCard{11, ""}, CollectionCard{410, "sync"}, CollectionCard{11, ""}));
  EXPECT_THAT(data.cardsOfType(2), ElementsAre(CollectionCard{52, "sync"}));
  EXPECT_TRUE(data.cardsOfType(6).empty());
  EXPECT_THAT(data.distinctCards(),
              ::testing::UnorderedElementsAre(CollectionKey{11, 1}, CollectionKey{410, 1}, CollectionKey{52, 2},
                                              CollectionKey{11, 3}));
  EXPECT_THAT(data.allCards(), ElementsAre(CollectionKey{11, 1}, CollectionKey{52, 2}, CollectionKey{410, 1},
                                           CollectionKey{11, 3}, CollectionKey{11, 1}));
}

TEST_F(StorageGameDatabase, ClearingTheCollectionLeavesTheNameValueTable) {
  data.addCard(11, 1, "", 10);
  data.setSetting("user_id", num(5));
  data.clearCollection();
  EXPECT_TRUE(data.allCards().empty());
  EXPECT_EQ(data.getSetting("user_id"), num(5));
  // Adding after the clear shows that the table still takes rows and that the list read while
  // empty is not served again.
  data.addCard(12, 1, "sync", 20);
  EXPECT_THAT(data.allCards(), ElementsAre(CollectionKey{12, 1}));
}

TEST_F(StorageGameDatabase, ReopeningKeepsEveryRow) {
  data.addCard(19, 4, "", 10);
  data.setSetting("user_id", txt("123"));
  GameDatabase again(dir.path());
  EXPECT_THAT(again.allCards(), ElementsAre(CollectionKey{19, 4}));
  EXPECT_EQ(again.getSetting("user_id"), num(123));
}

// A replacement entry is type, card, count, while CollectionKey is card, type: {1, 5, 2} becomes
// two rows of card 5, type 1. Rows with ids up to lastRowSent, here 2, are removed. The award with
// id 3 stays and, having the lowest id left, comes first.
TEST_F(StorageGameDatabase, AReplacedCollectionKeepsTheRowsNewerThanTheSync) {
  EXPECT_EQ(data.lastCollectionRow(), 0);
  data.addCard(11, 2, "sent", 10);
  data.addCard(12, 2, "sent", 10);
  // Taken before the next award: a later reading would count that award as sent and delete it.
  const std::int64_t lastRowSent = data.lastCollectionRow();
  EXPECT_EQ(lastRowSent, 2);
  data.addCard(7, 3, "awarded meanwhile", 11);
  const Result<void> replaced = data.replaceCollection({{1, 5, 2}, {4, 9, 1}}, 20, lastRowSent);
  ASSERT_TRUE(replaced.ok()) << replaced.error();
  EXPECT_THAT(data.allCards(),
              ElementsAre(CollectionKey{7, 3}, CollectionKey{5, 1}, CollectionKey{5, 1}, CollectionKey{9, 4}));
  EXPECT_THAT(data.cardsOfType(1), ElementsAre(CollectionCard{5, "sync"}, CollectionCard{5, "sync"}));
  auto db = raw();
  EXPECT_EQ(countRows(db, R"(SELECT count(*) FROM collection WHERE "date" = 20)"), 3) << "in the file";
}

// The game's own sync worker holds the file's lock while it writes: an award made meanwhile is
// kept, and once the worker has swapped its collection in, the next look at the cards reads the
// file again: the synced cards and the award, none of the old ones.
TEST_F(StorageGameDatabase, AnAwardKeptWhileTheSyncWorkerWritesIsReadBackWithTheSyncedCards) {
  data.addCard(11, 2, "sent", 10);
  const std::int64_t lastRowSent = data.lastCollectionRow();
  auto worker = raw();
  // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until the first write,
  // and the award would go straight through.
  ASSERT_TRUE(worker.exec("BEGIN IMMEDIATE").ok());
  data.addCard(7, 3, "awarded while the worker writes", 11);
  EXPECT_EQ(data.file().pendingWrites(), 1u);
  ASSERT_TRUE(worker.exec("ROLLBACK").ok());
  const Result<void> swapped = replaceCollectionIn(dir / GameDatabase::kFileName, {{1, 5, 2}}, 20, lastRowSent);
  ASSERT_TRUE(swapped.ok()) << swapped.error();
  // The award was still waiting when the swap ran, so it follows the synced cards, unlike in the
  // test above. Reading the cards also empties the queue, and a passing lock raises no notice.
  EXPECT_THAT(data.allCards(), ElementsAre(CollectionKey{5, 1}, CollectionKey{5, 1}, CollectionKey{7, 3}));
  EXPECT_EQ(data.file().pendingWrites(), 0u);
  EXPECT_EQ(data.storageNotice(), "");
  EXPECT_EQ(countRows(worker, R"(SELECT count(*) FROM collection WHERE "type" = 3)"), 1) << "the award is in the file";
}

TEST_F(StorageGameDatabase, AReplacementAStatementRefusesChangesNothing) {
  data.addCard(11, 2, "sent", 10);
  auto db = raw();
  // The trigger fails just the rows marked 'sync', so the replacement breaks at its insert while
  // ordinary awards still pass. Card 11 lies within the range to be removed, so its survival shows
  // that the whole replacement is undone.
  ASSERT_TRUE(db.exec("CREATE TRIGGER no_sync BEFORE INSERT ON collection WHEN NEW.\"hash\" = 'sync'"
                      " BEGIN SELECT RAISE(ABORT, 'refused'); END")
                  .ok());
  const Result<void> replaced = data.replaceCollection({{1, 5, 1}}, 20, data.lastCollectionRow());
  EXPECT_FALSE(replaced.ok());
  EXPECT_NE(replaced.error().find("refused"), std::string::npos) << replaced.error();
  EXPECT_THAT(data.allCards(), ElementsAre(CollectionKey{11, 2}));
  // Were a transaction still open, this card would be uncommitted and the second store below would
  // not see it.
  data.addCard(12, 2, "after", 30);
  EXPECT_THAT(GameDatabase(dir.path()).allCards(), ElementsAre(CollectionKey{11, 2}, CollectionKey{12, 2}))
      << "no transaction was left open";
}

// A plain TEST, because the fixture would first open a store in a usable folder. A regular file
// takes the folder's place, so no data.db can be created under that path, and both tables have to
// work from memory.
TEST(StorageGameDatabaseFailure, AnUnusableFolderPlaysOnInMemoryAndSaysSo) {
  TempDir dir;
  std::ofstream(dir / "blocked") << "not a folder";
  GameDatabase data(dir / "blocked");
  EXPECT_TRUE(data.file().inMemory());
  EXPECT_FALSE(data.storageNotice().empty());
  data.setSetting("user_id", num(5));
  data.addCard(11, 1, "", 1);
  EXPECT_EQ(data.getSetting("user_id"), num(5));
  EXPECT_THAT(data.allCards(), ElementsAre(CollectionKey{11, 1}));
}

}  // namespace
}  // namespace plenwick
