#pragma once
// A running game service on free loopback ports over a fresh database of either backend,
// and a client that talks to it over HTTP the way the app does.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include <libpq-fe.h>

#include "engine/data/database.h"
#include "engine/data/tests/open_database.h"
#include "engine/data/tests/temp_dir.h"
#include "engine/net/http_client.h"
#include "modules/online/sync_keys.h"
#include "tools/service/endpoints.h"
#include "tools/service/pg_store.h"
#include "tools/service/service_server.h"
#include "tools/service/sqlite_store.h"
#include "tools/service/tests/pg_cluster.h"

namespace service::testing {

inline const DigestKeys testKeys{"abcdefgh", "ijklmno", "pqrstuvwxyz0123"};

// The n-th (0-based) sync key of a real card, in key order: 364 of them.
inline std::int64_t deckCardKey(int n) {
  for (std::int64_t key = 0;; ++key) {
    if (plenwick::online::isCatalogueSyncKey(key) && n-- == 0) return key;
  }
}

// One service instance over a store.
struct RunningService {
  RunningService(ServiceStore& store, std::FILE* log = nullptr, ServerLimits limits = {.threads = 4})
      : game(store, testKeys), server(mainRoutes(game), syncRoutes(game), limits, log) {
    server.bind({"127.0.0.1", 0}, {"127.0.0.1", 0});
    server.start();
  }
  std::string mainUrl(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(server.mainPort()) + path;
  }
  std::string syncUrl() const {
    return "http://127.0.0.1:" + std::to_string(server.syncPort()) + syncPath;
  }
  GameService game;
  ServiceServer server;
};

// What a request brought back: the answer, or no status and why none came.
struct Exchanged {
  long status = 0;
  std::string body;
  std::string error;
};

inline Exchanged exchanged(const eng::HttpResult& r) {
  if (!r.ok()) return {.error = r.error().text};
  return {.status = r.value().status, .body = r.value().body};
}

// Sends one request the app's way and waits for its answer.
inline Exchanged exchange(const std::string& url, const std::string& body,
                          const std::string& agent = "Solitaire Network Agent/1.00") {
  eng::HttpClient client;
  std::optional<eng::HttpResult> answer;
  client.send({.url = url,
               .headers = {{"User-Agent", agent},
                           {"Content-Type", "application/x-www-form-urlencoded"},
                           {"Accept-Language", "en-US"}},
               .body = body},
              [&](const eng::HttpResult& r) { answer = r; });
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!answer && std::chrono::steady_clock::now() < end) {
    client.waitForActivity(10);
    client.poll();
  }
  if (!answer) return {.error = "no answer in 10 s"};
  return exchanged(*answer);
}

// Makes a fresh store of the backend named by the test parameter; skips when PostgreSQL
// cannot run here.
class BackendFixture : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "sqlite") {
      store = std::make_unique<SqliteStore>(dir / "service.db");
    } else {
      PgCluster* cluster = PgCluster::shared();
      if (!cluster) GTEST_SKIP() << "PostgreSQL cases skipped: " << PgCluster::whyNot();
      conninfo = cluster->freshDatabase();
      store = std::make_unique<PgStore>(conninfo, 16);
    }
    service = std::make_unique<RunningService>(*store);
  }

  // Drops every table behind the service's back, so each later statement fails.
  void breakStore() {
    const char* drop = "DROP TABLE players; DROP TABLE notifications; DROP TABLE installs; DROP TABLE cards;";
    if (GetParam() == "sqlite") {
      eng::Database db = eng::testing::openDatabase(dir / "service.db");
      for (const char* table : {"players", "notifications", "installs", "cards"}) {
        const eng::DbResult<void> dropped = db.exec(std::string("DROP TABLE ") + table);
        ASSERT_TRUE(dropped.ok()) << dropped.error().text;
      }
    } else {
      PGconn* c = PQconnectdb(conninfo.c_str());
      PGresult* r = PQexec(c, drop);
      ASSERT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(c);
      PQclear(r);
      PQfinish(c);
    }
  }

  Exchanged gateway(const std::string& body) { return exchange(service->mainUrl(gatewayPath), body); }
  Exchanged registry(const std::string& body) {
    return exchange(service->mainUrl(registryPath), body, "Reg User Network Agent/1.00");
  }
  Exchanged sync(const std::string& gcid, const std::string& collection) {
    return exchange(service->syncUrl(), "gcid=" + gcid + "&collection=" + collection,
                    "Solitaire Sync Agent/1.0.0 i/en");
  }

  eng::testing::TempDir dir;
  std::string conninfo;
  std::unique_ptr<ServiceStore> store;
  std::unique_ptr<RunningService> service;
};

inline std::string backendName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

}  // namespace service::testing
