// The collection sync after the login, against a real plenwick-service: one player on two
// devices, a reinstall, and a sync host that answers an empty list.
#include <gtest/gtest.h>

#include <map>

#include "modules/online/tests/canned_server.h"
#include "tests/online_fixture.h"
#include "tools/service/tests/pg_cluster.h"

namespace plenwick::scenario {
namespace {

using Counts = std::map<std::int64_t, std::int64_t>;  // sync key -> rows

Counts countsOf(const Install& install) {
  Counts counts;
  for (const CollectionKey& row : install.data().allCards()) ++counts[row.type * 1000 + row.card];
  return counts;
}

void addRows(const Install& install, const Counts& counts) {
  GameDatabase db = install.data();
  for (const auto& [key, count] : counts)
    for (std::int64_t i = 0; i < count; ++i) db.addCard(key % 1000, key / 1000, "won", 1700000000);
}

// Starts the install, lets the login's sync answer, and quits; returns the sync request.
SeenRequest syncOnce(const Install& install, const std::string& mainHost, const std::string& syncHost,
                     const std::vector<std::string>& options) {
  auto game = install.start(mainHost, syncHost, options);
  game->send("wait 4100");
  game->send("settle");
  std::vector<SeenRequest> seen = requestsOf(*game);
  game->finish();
  for (const auto& s : seen)
    if (s.path == "/solitaire/sync.php") return s;
  ADD_FAILURE() << "no sync request";
  return {};
}

Counts serviceCollection(const ServiceProcess& service, const std::string& gcid) {
  Counts counts;
  std::istringstream lines(service.admin("collection " + gcid));
  for (std::int64_t key, count; lines >> key >> count;) counts[key] = count;
  return counts;
}

TEST(OnlineSync, TwoDevicesOfOnePlayerEndWithTheMergedCollectionAndAReinstallGetsItBack) {
  ServiceProcess service;
  Install phone, tablet, reinstall;
  const Counts phoneCards = {{1011, 2}, {2052, 1}};
  const Counts tabletCards = {{1011, 1}, {3211, 1}};
  const Counts merged = {{1011, 2}, {2052, 1}, {3211, 1}};
  addRows(phone, phoneCards);
  addRows(tablet, tabletCards);
  auto device = [](const std::string& id) {
    return std::vector<std::string>{"--game-player", "G:one", "--device-id", id, "--platform", "ios"};
  };

  // the first sync of the player: the service keeps what came, the table stays
  SeenRequest sent = syncOnce(phone, service.mainUrl(), service.syncUrl(), device("phone-0001"));
  EXPECT_EQ(sent.field("gcid"), "G:one");
  EXPECT_EQ(nlohmann::json::parse(sent.field("collection")), nlohmann::json::parse(R"({"1011":2,"2052":1})"));
  EXPECT_EQ(sent.userAgent.rfind("Solitaire Sync Agent/", 0), 0u);
  EXPECT_TRUE(sent.userAgent.ends_with(" i/en")) << sent.userAgent;
  EXPECT_EQ(countsOf(phone), phoneCards);

  // the tablet holds less of one card and a card the phone lacks: it gets the merge
  syncOnce(tablet, service.mainUrl(), service.syncUrl(), device("tablet-0002"));
  EXPECT_EQ(countsOf(tablet), merged);
  EXPECT_EQ(tablet.data().cardsOfType(3), (std::vector<CollectionCard>{{211, "sync"}}));
  EXPECT_EQ(serviceCollection(service, "G:one"), merged);

  // the phone's next login brings the tablet's card over
  syncOnce(phone, service.mainUrl(), service.syncUrl(), device("phone-0001"));
  EXPECT_EQ(countsOf(phone), merged);

  // a reinstall sends an empty table and gets every card back
  sent = syncOnce(reinstall, service.mainUrl(), service.syncUrl(), device("phone-0001"));
  EXPECT_EQ(sent.field("collection"), "{}");
  EXPECT_EQ(countsOf(reinstall), merged);
}

TEST(OnlineSync, APostgreSQLServiceKeepsThePlayerAndTheMergedCollection) {
  auto* cluster = service::testing::PgCluster::shared();
  if (!cluster) GTEST_SKIP() << "PostgreSQL cases skipped: " << service::testing::PgCluster::whyNot();
  ServiceProcess service({"--pg", cluster->freshDatabase()});
  Install phone, tablet;
  addRows(phone, {{1011, 1}});
  addRows(tablet, {{2052, 2}});
  auto device = [](const std::string& id) {
    return std::vector<std::string>{"--game-player", "G:pg", "--device-id", id, "--push-token", "tok-0123456789"};
  };
  syncOnce(phone, service.mainUrl(), service.syncUrl(), device("phone-0001"));
  syncOnce(tablet, service.mainUrl(), service.syncUrl(), device("tablet-0002"));
  EXPECT_EQ(countsOf(tablet), (Counts{{1011, 1}, {2052, 2}}));
  EXPECT_EQ(serviceCollection(service, "G:pg"), (Counts{{1011, 1}, {2052, 2}}));
  // both installs got their own player id, with the token, from the one database
  std::string players = service.admin("players");
  for (const Install* install : {&phone, &tablet}) {
    std::int64_t id = asInt(install->data().getSetting("user_id"));
    ASSERT_GT(id, 0);
    EXPECT_NE(players.find(std::to_string(id) + " name="), std::string::npos) << players;
  }
  EXPECT_NE(players.find(R"(push="tok-0123456789")"), std::string::npos) << players;
}

TEST(OnlineSync, TheUserAgentNamesAndroidWithA) {
  ServiceProcess service;
  Install install;
  SeenRequest sent = syncOnce(install, service.mainUrl(), service.syncUrl(), {"--platform", "android"});
  EXPECT_TRUE(sent.userAgent.ends_with(" A/en")) << sent.userAgent;
}

// A large synced collection is written by a worker, off the event thread; settle waits for it.
TEST(OnlineSync, SettleWaitsForALargeSyncedCollectionToBeWritten) {
  ServiceProcess service;
  online::testing::CannedServer syncHost(200, R"({"collection":[{"card":1011,"count":60000},{"card":2005,"count":2}]})");
  Install install;
  addRows(install, {{3211, 1}});
  auto game = install.start(service.mainUrl(), syncHost.url(), {});
  game->send("wait 4100");
  game->send("settle");
  EXPECT_EQ(countsOf(install), (Counts{{1011, 60000}, {2005, 2}}));  // read while the game still runs
  game->finish();
}

TEST(OnlineSync, AnEmptyListEmptiesTheTable) {
  ServiceProcess service;
  online::testing::CannedServer syncHost(200, R"({"collection":[]})");
  Install install;
  addRows(install, {{1011, 1}, {2005, 2}});
  syncOnce(install, service.mainUrl(), syncHost.url(), {});
  EXPECT_TRUE(countsOf(install).empty());
}

TEST(OnlineSync, NoSyncWithoutALogin) {
  ServiceProcess service;
  Install install;
  addRows(install, {{1011, 1}});
  auto game = install.start(service.mainUrl(), service.syncUrl(), {"--target-store", "amazon"});
  game->send("wait 4100");
  game->send("settle");
  for (const auto& s : requestsOf(*game)) EXPECT_NE(s.path, "/solitaire/sync.php");
  game->finish();
  EXPECT_EQ(service.admin("collections"), "");
}

}  // namespace
}  // namespace plenwick::scenario
