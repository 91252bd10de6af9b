#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "base/failure_log.h"

#include "engine/data/tests/open_database.h"
#include "engine/data/tests/temp_dir.h"
#include "modules/online/collection_sync.h"
#include "modules/online/tests/canned_server.h"
#include "storage/game_database.h"
#include "storage/tests/game_database_connection.h"

namespace plenwick::online {
namespace {

using testing::CannedServer;

// How long a test waits for the sync to end before it gives up: only against a hang, far past
// what a loaded machine under the sanitizers takes.
constexpr std::chrono::seconds kGiveUpAfter{120};

TEST(SyncVersionText, NamesVersionPlatformLetterAndLanguage) {
  // An empty version gives a bare "1.0", without platform or language.
  EXPECT_EQ(syncVersionText("", "android", "ru"), "1.0");
  EXPECT_EQ(syncVersionText("2.3.1", "android", "ru"), "2.3.1 A/ru");
  EXPECT_EQ(syncVersionText("2.3.1", "ios", "en"), "2.3.1 i/en");
  EXPECT_EQ(syncVersionText("2.3.1", "linux", "ja"), "2.3.1 i/ja");
}

TEST(CollectionCounts, AreAJsonObjectBySyncKey) {
  EXPECT_EQ(collectionCountsJson({}), "{}");
  EXPECT_EQ(collectionCountsJson({{1011, 2}, {2052, 1}}), R"({"1011":2,"2052":1})");
}

// One sync of `db` against a server with a canned answer, waited for to its end.
std::vector<CollectionKey> syncOnce(eng::HttpClient& http, GameDatabase& db, CannedServer& server,
                                    const std::function<void()>& whileOut = {}) {
  CollectionSync sync(&http, db, {.syncHost = server.url(), .versionText = "1.0"}, [] { return 1700000000; });
  sync.syncCollection("G:player");
  if (whileOut) whileOut();
  auto end = std::chrono::steady_clock::now() + kGiveUpAfter;
  while ((http.inFlight() > 0 || sync.replacing()) && std::chrono::steady_clock::now() < end) {
    http.waitForActivity(10);
    http.poll();
  }
  EXPECT_EQ(http.inFlight(), 0);
  EXPECT_FALSE(sync.replacing());
  return db.allCards();
}

// Syncs over a real data.db.
class SyncFixture : public ::testing::Test {
 protected:
  std::vector<CollectionKey> syncAgainst(CannedServer& server, const std::function<void()>& whileOut = {}) {
    return syncOnce(http, db, server, whileOut);
  }

  // Declared before db, which is built from its path; members are destroyed in reverse, so the
  // directory outlives the database.
  eng::testing::TempDir dir;
  GameDatabase db{dir.path()};
  eng::HttpClient http;
};

TEST_F(SyncFixture, SendsTheFullRowCountsOfEveryCard) {
  db.addCard(11, 1, "a", 1);
  db.addCard(11, 1, "b", 2);
  db.addCard(52, 2, "c", 3);
  CannedServer server(200, "ok");
  syncAgainst(server);
  ASSERT_EQ(server.seen().size(), 1u);
  // The key is type * 1000 + card: two rows of card 11, type 1 give 1011 with count 2.
  EXPECT_EQ(server.seen()[0], R"(/solitaire/sync.php?gcid=G:player&collection={"1011":2,"2052":1})");
}

TEST_F(SyncFixture, AnswersThatAreNoCollectionLeaveTheTableAsItWas) {
  db.addCard(11, 1, "a", 1);
  db.addCard(5, 3, "b", 2);
  std::vector<CollectionKey> before = db.allCards();
  struct Case {
    int status;
    std::string body;
  } cases[] = {
      {200, "ok"},
      {200, "<html>garbage</html>"},
      {200, R"({"cards":[]})"},
      {200, R"({"collection":"none"})"},
      {502, R"({"collection":[]})"},  // an error page is no answer, whatever it holds
      {200, ""},
      // a list with no element that can be read says nothing: the cards stay
      {200, R"({"collection":[{"card":"x","count":1},{"count":2},7,{"card":1011,"count":[1]}]})"},
  };
  for (const auto& c : cases) {
    CannedServer server(c.status, c.body);
    EXPECT_EQ(syncAgainst(server), before) << c.body;
  }
}

TEST_F(SyncFixture, AnAnswerPastTheSyncCapIsAFailedRequest) {
  db.addCard(11, 1, "won", 1);
  std::vector<CollectionKey> before = db.allCards();
  // a well-formed collection, padded past the cap: it is cut off and never read
  std::string padded = R"({"collection":[{"card":1011,"count":1}],"pad":")" + std::string(kSyncAnswerCap, 'x') + "\"}";
  CannedServer server(200, padded);
  EXPECT_EQ(syncAgainst(server), before);
}

TEST_F(SyncFixture, ACollectionReplacesTheTableRowByRow) {
  db.addCard(11, 1, "won", 1);
  db.addCard(40, 2, "won", 2);
  // Count 3 yields three rows, and the strings "3211" and "1" are read as numbers, giving card 211
  // of type 3. The entries 42, 2040 with count 0 and "x" leave no row.
  CannedServer server(200, R"({"collection":[{"card":1011,"count":3},{"card":"3211","count":"1"},)"
                           R"({"card":42,"count":5},{"card":2040,"count":0},{"card":"x","count":1}]})");
  EXPECT_EQ(syncAgainst(server), (std::vector<CollectionKey>{{11, 1}, {11, 1}, {11, 1}, {211, 3}}));
  EXPECT_EQ(db.cardsOfType(1), (std::vector<CollectionCard>{{11, "sync"}, {11, "sync"}, {11, "sync"}}));
}

// The largest collection a game takes is written off the event thread and swapped in whole; a
// card awarded while it is being written is kept.
TEST_F(SyncFixture, TheLargestCollectionIsWrittenByAWorkerAndSwappedInWhole) {
  db.addCard(11, 1, "won", 1);
  CannedServer server(200, R"({"collection":[{"card":1011,"count":60000},{"card":2052,"count":)" +
                               std::to_string(kMaxCollectionRows - 60000) + "}]}");
  CollectionSync sync(&http, db, {.syncHost = server.url(), .versionText = "1.0"}, [] { return 1700000000; });
  sync.syncCollection("G:player");
  auto end = std::chrono::steady_clock::now() + kGiveUpAfter;
  while (http.inFlight() > 0 && std::chrono::steady_clock::now() < end) {
    http.waitForActivity(10);
    http.poll();
  }
  db.addCard(7, 3, "awarded while the worker writes", 2);
  while (sync.replacing() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_FALSE(sync.replacing());
  // what the game sees; an award that met the worker's lock was kept, and is written by this look
  EXPECT_EQ(db.distinctCards(), (std::vector<CollectionKey>{{11, 1}, {52, 2}, {7, 3}}));
  eng::Database file = eng::testing::openDatabase(dir / GameDatabase::kFileName);
  auto rows = file.query(R"(SELECT "type", "card", "hash", count(*) FROM collection GROUP BY 1, 2, 3 ORDER BY 1, 2)")
                  .valueOr({});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (eng::DbRow{std::int64_t{1}, std::int64_t{11}, std::string("sync"), std::int64_t{60000}}));
  EXPECT_EQ(rows[1], (eng::DbRow{std::int64_t{2}, std::int64_t{52}, std::string("sync"), kMaxCollectionRows - 60000}));
  EXPECT_EQ(rows[2], (eng::DbRow{std::int64_t{3}, std::int64_t{7}, std::string("awarded while the worker writes"),
                                 std::int64_t{1}}));
  EXPECT_EQ(file.query("SELECT name FROM sqlite_master WHERE name = 'collection_incoming'").valueOr({}).size(), 0u);
}

TEST_F(SyncFixture, AnEmptyListEmptiesTheTable) {
  db.addCard(11, 1, "won", 1);
  CannedServer server(200, R"({"collection":[]})");
  EXPECT_TRUE(syncAgainst(server).empty());
}

TEST_F(SyncFixture, ACardAwardedWhileTheRequestIsOutSurvivesTheReplacement) {
  db.addCard(11, 1, "before", 1);
  CannedServer server(200, R"({"collection":[{"card":2005,"count":1}]})");
  auto rows = syncAgainst(server, [&] { db.addCard(7, 3, "awarded meanwhile", 2); });
  // the synced rows and the award, in whichever order they were written
  EXPECT_EQ(db.distinctCards(), (std::vector<CollectionKey>{{5, 2}, {7, 3}}));
  EXPECT_EQ(rows.size(), 2u);
}

// A store in memory replaces its rows in place, in one transaction. Whatever stops it (a
// transaction already open, a commit refused) leaves the cards as they were, with no transaction
// left open, and says so in the failure log.
TEST(SyncInMemory, AReplacementThatCannotFinishLeavesTheCardsAndSaysSo) {
  struct Case {
    const char* name;
    std::vector<const char*> setup;  // on the store's own connection, after its cards
    const char* logged;
  } cases[] = {
      {"a transaction already open", {"BEGIN"}, "no transaction began"},
      // an orphan row checked only at the commit: SQLite refuses the COMMIT and keeps the transaction open
      {"a refused commit",
       {"PRAGMA foreign_keys = ON", "CREATE TABLE parent (id INTEGER PRIMARY KEY)",
        "CREATE TABLE child (p INTEGER REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED)",
        "CREATE TRIGGER orphan AFTER INSERT ON collection BEGIN INSERT INTO child VALUES (42); END"},
       "could not be committed"},
  };
  for (const Case& c : cases) {
    eng::testing::TempDir dir;
    std::ofstream(dir / "blocked") << "not a folder";
    GameDatabase db(dir / "blocked");
    ASSERT_TRUE(db.file().inMemory());
    db.addCard(11, 1, "won", 1);
    eng::Database& connection = plenwick::testing::GameDatabaseConnection::of(db);
    for (const char* sql : c.setup) ASSERT_TRUE(connection.exec(sql).ok()) << c.name << ": " << sql;
    const bool openBefore = connection.inTransaction();
    clearFailureLog();
    eng::HttpClient http;
    CannedServer server(200, R"({"collection":[{"card":2005,"count":1}]})");
    EXPECT_EQ(syncOnce(http, db, server), (std::vector<CollectionKey>{{11, 1}})) << c.name;
    EXPECT_EQ(connection.inTransaction(), openBefore) << c.name;
    const std::vector<FailureEntry> failures = loggedFailures();
    EXPECT_TRUE(std::any_of(failures.begin(), failures.end(), [&](const FailureEntry& f) {
      return f.where == GameDatabase::kFileName && f.why.find(c.logged) != std::string::npos;
    })) << c.name;
  }
}

}  // namespace
}  // namespace plenwick::online
