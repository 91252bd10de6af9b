// What the service stores on both backends: only cards of the decks and counts a game can reach,
// nothing written by a sync that adds nothing, the same text rules on SQLite and PostgreSQL, and
// a reason in the log for every refusal or fault.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "engine/data/tests/open_database.h"
#include "tools/service/tests/service_fixture.h"

namespace service::testing {
namespace {

using plenwick::online::kMaxCollectionRows;

class ServiceStoreRules : public BackendFixture {
 protected:
  // Makes every later write of a card fail, so a test sees whether a request wrote at all.
  void forbidCardWrites() {
    if (GetParam() == "sqlite") {
      eng::Database db = eng::testing::openDatabase(dir / "service.db");
      for (const char* what : {"INSERT", "UPDATE"}) {
        const eng::DbResult<void> made = db.exec(std::string("CREATE TRIGGER no_") + what + " BEFORE " + what +
                                                 " ON cards BEGIN SELECT RAISE(ABORT, 'a card was written'); END");
        ASSERT_TRUE(made.ok()) << made.error().text;
      }
    } else {
      PGconn* c = PQconnectdb(conninfo.c_str());
      PGresult* r = PQexec(c,
                           "CREATE FUNCTION no_writes() RETURNS trigger LANGUAGE plpgsql AS"
                           " $$BEGIN RAISE EXCEPTION 'a card was written'; END$$;"
                           "CREATE TRIGGER no_writes BEFORE INSERT OR UPDATE ON cards"
                           " FOR EACH ROW EXECUTE FUNCTION no_writes();");
      ASSERT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(c);
      PQclear(r);
      PQfinish(c);
    }
  }
};

TEST_P(ServiceStoreRules, OnlyDecksCardsAndCountsAGameCanReachAreKept) {
  ASSERT_EQ(sync("G:1", R"({"1011":2})").body, "ok");
  // no count that a game cannot reach, and no collection that a game would refuse to take
  for (std::string bad : {std::string(R"({"1013":1000000})"), std::string(R"({"1013":2147483647})"),
                          R"({"1013":)" + std::to_string(kMaxCollectionRows / 2 + 1) + R"(,"1012":)" +
                              std::to_string(kMaxCollectionRows / 2 + 1) + "}"}) {
    Exchanged r = sync("G:1", bad);
    EXPECT_EQ(r.status, 400) << bad;
  }
  // a merge that would pass the limit is refused as a whole
  ASSERT_EQ(sync("G:2", R"({"1013":)" + std::to_string(kMaxCollectionRows - 10) + "}").body, "ok");
  EXPECT_EQ(sync("G:2", R"({"1012":11})").status, 400);
  EXPECT_EQ(sync("G:2", R"({"1012":10})").body, R"({"collection":[{"card":1012,"count":10},{"card":1013,"count":)" +
                                                    std::to_string(kMaxCollectionRows - 10) + "}]}");
  // keys of no card of any deck are left out, the rest of the sync is kept
  EXPECT_EQ(sync("G:1", R"({"99011":5,"1999":1,"8011":1,"2053":1,"1011":3,"2052":1})").body, "ok");
  EXPECT_EQ(store->collection("G:1"), (CardCounts{{1011, 3}, {2052, 1}}));
  // what an older service stored unchecked is never answered
  store->mergeCollection("G:old", {{1013, 1000000}, {99011, 1}, {3211, 2}});
  EXPECT_EQ(sync("G:old", "{}").body, R"({"collection":[{"card":3211,"count":2}]})");
}

TEST_P(ServiceStoreRules, ASyncThatAddsNothingWritesNothing) {
  ASSERT_EQ(sync("G:1", R"({"1011":2,"3211":1})").body, "ok");
  forbidCardWrites();
  EXPECT_EQ(sync("G:1", R"({"1011":2,"3211":1})").body, "ok");
  EXPECT_EQ(sync("G:1", R"({"1011":1})").body, R"({"collection":[{"card":1011,"count":2},{"card":3211,"count":1}]})");
  EXPECT_EQ(sync("G:1", R"({"1011":3})").status, 503);  // the trigger: this one did write
}

TEST_P(ServiceStoreRules, TextsMustBeUtf8OnBothBackends) {
  const std::string broken = "\xe3\x82\xa2\xe3\x82";  // a Japanese model cut inside its second character
  EXPECT_EQ(gateway("action=getNewID&playerName=" + broken + " #143302&deviceID=d&app=free").status, 400);
  EXPECT_EQ(registry("&action=registerUser&game=G&platform=2&did=d&adid=&name=" + broken + "&country=JP").status, 400);
  EXPECT_EQ(sync("G:\xff", "{}").status, 400);
  EXPECT_EQ(registry("&action=registerUser&game=G%FF&platform=2&did=d&adid=&name=n&country=JP").status, 400);
  EXPECT_TRUE(store->players().empty());
  EXPECT_TRUE(store->installs().empty());
  // whole characters are stored as sent
  const std::string whole = "\xe3\x82\xa2\xe3\x82\xaf #143302";
  Exchanged id = gateway("action=getNewID&playerName=" + whole + "&deviceID=d&app=free");
  ASSERT_EQ(id.status, 200);
  EXPECT_EQ(store->player(std::stoll(id.body))->name, whole);
}

TEST_P(ServiceStoreRules, AReferrerIsTakenAsTheAppsEncoderSendsIt) {
  Exchanged install = registry("&action=registerUser&game=G&platform=2&did=d&adid=&name=n&country=");
  ASSERT_EQ(install.status, 200);
  EXPECT_EQ(registry("&action=sendReferer&referer=utm%5Fsource%3Dx%0D%0Aline+2%09tab&id=" + install.body).body, "1");
  EXPECT_EQ(store->installs()[0].referrer, "utm_source=x\r\nline 2\ttab");
  EXPECT_EQ(registry("&action=sendReferer&referer=a%00b&id=" + install.body).status, 400);
}

TEST_P(ServiceStoreRules, AFaultOrRefusalIsLoggedWithItsReason) {
  std::FILE* log = std::fopen((dir / "requests.log").c_str(), "w");
  ASSERT_NE(log, nullptr);
  service.reset();
  service = std::make_unique<RunningService>(*store, log);
  EXPECT_EQ(gateway("action=getInfoAboutPlayer&userid=5&country=DE&system=9&app=free").status, 400);
  breakStore();
  EXPECT_EQ(gateway("action=checkUser&userid=5&app=free").status, 503);
  service.reset();
  std::fclose(log);
  std::ifstream in(dir / "requests.log");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("action=getInfoAboutPlayer status=400 bytes=63 reason=system is neither 1 nor 2\n"),
            std::string::npos)
      << text;
  std::string storeReason = GetParam() == "sqlite" ? "reason=sqlite: no such table: players"
                                                   : "reason=postgresql: ERROR:  relation \"players\" does not exist";
  EXPECT_NE(text.find("action=checkUser status=503 bytes=34 " + storeReason), std::string::npos) << text;
}

// Many calls at once are batched (one statement or one transaction for many): each still gets
// its own row, texts with quotes and backslashes included, and merges of one collection add up.
TEST_P(ServiceStoreRules, CallsAtOnceEachGetTheirOwnRowsAndMergesAddUp) {
  constexpr int threads = 24, perThread = 6;
  const std::string gcid = "G:\"shared\\{1,2}";
  const std::int64_t shared = deckCardKey(363);
  std::mutex mutex;
  std::map<std::int64_t, std::string> devices;
  std::vector<std::thread> callers;
  for (int t = 0; t < threads; ++t) {
    callers.emplace_back([&, t] {
      for (int i = 0; i < perThread; ++i) {
        std::string device = "d\"" + std::to_string(t) + "\\" + std::to_string(i);
        std::int64_t id = store->addPlayer({"P", device, "free"});
        std::int64_t card = deckCardKey(t * perThread + i);
        CardCounts merged = store->mergeCollection(gcid, {{card, 1}, {shared, i + 1}});
        std::lock_guard lock(mutex);
        devices[id] = device;
        EXPECT_EQ(merged[card], 1);
        EXPECT_GE(merged[shared], i + 1);
      }
    });
  }
  for (auto& c : callers) c.join();
  ASSERT_EQ(devices.size(), static_cast<std::size_t>(threads * perThread));
  for (const auto& [id, device] : devices) EXPECT_EQ(store->player(id)->deviceId, device) << id;
  CardCounts cards = store->collection(gcid);
  EXPECT_EQ(cards.size(), static_cast<std::size_t>(threads * perThread + 1));
  EXPECT_EQ(cards[shared], perThread);
}

INSTANTIATE_TEST_SUITE_P(Backends, ServiceStoreRules, ::testing::Values("sqlite", "postgresql"), backendName);

}  // namespace
}  // namespace service::testing
