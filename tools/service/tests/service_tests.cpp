// The service over HTTP on both backends: identity, registration, sync and refusals.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include "tools/service/tests/service_fixture.h"

namespace service::testing {
namespace {

// The device newPlayer registers by default. A digest for such a player must be made with this
// same value, or the request is refused with 403.
const std::string device = "9f86d081884c7d659a2feaa0c55ad015";
const std::string token = "a1b2c3d4-e5f6-7890-abcd-ef0123456789";
// In the stored plan pt is read back as kind and t as delaySeconds: 86400 is one day, 172800 two
// days and 604800 seven.
const std::string plan = R"([{"pt":1,"t":86400},{"pt":1,"t":172800},{"pt":2,"t":604800}])";

// The hash is passed in rather than computed, so a test can pair any digest with any id, token and
// device. Values go into the body unescaped, so none of them may contain an &.
std::string pushBody(const std::string& id, const std::string& tok, const std::string& dev,
                     const std::string& hash) {
  return "action=setPushNotificationID&userid=" + id + "&onesignal_id=" + tok + "&hash=" + hash +
         "&deviceID=" + dev + "&app=free";
}
std::string planBody(const std::string& id, const std::string& text, const std::string& dev,
                     const std::string& hash) {
  return "action=addMultipleUserNotifications&userid=" + id + "&notification=" + text + "&hash=" + hash +
         "&deviceID=" + dev + "&app=free";
}

class ServiceTest : public BackendFixture {
 protected:
  // Returns the answer body, which is the new id in decimal. The status check does not stop the
  // test, so after a failed call the body is no id and a later std::stoll on it can throw.
  std::string newPlayer(const std::string& dev = device) {
    Exchanged r = gateway("action=getNewID&playerName=PhoneABC #143302&deviceID=" + dev + "&app=free");
    EXPECT_EQ(r.status, 200) << r.error;
    return r.body;
  }
};

TEST_P(ServiceTest, FirstStartStoresThePlayerTokenAndPlan) {
  std::string id = newPlayer();
  ASSERT_GT(std::stoll(id), 0);
  EXPECT_EQ(gateway("action=getInfoAboutPlayer&userid=" + id + "&country=BR&system=2&app=free").body, "1");
  // The signed value is the id directly followed by the token, with no separator: id 12 and token
  // "abc" give "12abc". The device goes in as a separate argument.
  EXPECT_EQ(gateway(pushBody(id, token, device, enhashdid(testKeys, id + token, device))).body, "1");
  EXPECT_EQ(gateway(planBody(id, plan, device, enhashdid(testKeys, id + plan, device))).body, "1");

  auto p = store->player(std::stoll(id));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->name, "PhoneABC #143302");
  EXPECT_EQ(p->deviceId, device);
  EXPECT_EQ(p->app, "free");
  EXPECT_EQ(p->country, "BR");
  EXPECT_EQ(p->system, 2);
  EXPECT_EQ(p->pushToken, token);
  ASSERT_EQ(p->plan.size(), 3u);
  EXPECT_EQ(p->plan[0].kind, 1);
  EXPECT_EQ(p->plan[1].delaySeconds, 172800);
  EXPECT_EQ(p->plan[2].kind, 2);
  EXPECT_EQ(p->plan[2].delaySeconds, 604800);

  // a second plan replaces the first rather than adding to it
  std::string one = R"([{"pt":2,"t":3600}])";
  // The digest has to be made again for the new text, since one made for the first plan would not
  // match this one.
  EXPECT_EQ(gateway(planBody(id, one, device, enhashdid(testKeys, id + one, device))).body, "1");
  EXPECT_EQ(store->player(std::stoll(id))->plan.size(), 1u);
}

TEST_P(ServiceTest, EveryGetNewIdIsANewPlayer) {
  std::string a = newPlayer(), b = newPlayer();
  EXPECT_NE(a, b);
  EXPECT_EQ(store->players().size(), 2u);
  // This request has no deviceID field. The unchanged count of 2 below shows that it is refused
  // before a row is added.
  Exchanged noDevice = gateway("action=getNewID&playerName=X&app=free");
  EXPECT_EQ(noDevice.status, 400);
  EXPECT_EQ(store->players().size(), 2u);
}

TEST_P(ServiceTest, CheckUserAnswersKnownUnknownAndReplacedIds) {
  std::string id = newPlayer();
  // Malformed, empty and negative ids get the same "0" as an unknown one, not a 400.
  struct Case {
    std::string userid, answer;
  } cases[] = {{id, "1"}, {"987654", "0"}, {"abc", "0"}, {"", "0"}, {"-3", "0"}};
  for (const Case& c : cases) {
    EXPECT_EQ(gateway("action=checkUser&userid=" + c.userid + "&app=free").body, c.answer) << c.userid;
  }
  // With a replacement stored, checkUser answers the new id in place of "1", so a known player's
  // answer can be either.
  store->setReplacement(std::stoll(id), 57);
  EXPECT_EQ(gateway("action=checkUser&userid=" + id + "&app=free").body, "57");
}

TEST_P(ServiceTest, PlayerInfoNeedsAKnownPlayerAndAPlatform) {
  std::string id = newPlayer();
  EXPECT_EQ(gateway("action=getInfoAboutPlayer&userid=424242&country=US&system=1&app=free").status, 404);
  EXPECT_EQ(gateway("action=getInfoAboutPlayer&userid=" + id + "&country=US&system=7&app=free").status, 400);
  // The refused call carried country=US, so a country that is still empty shows that the platform
  // is checked before anything is written.
  EXPECT_EQ(store->player(std::stoll(id))->country, "");
  // An empty country is accepted, unlike a system outside 1 and 2.
  EXPECT_EQ(gateway("action=getInfoAboutPlayer&userid=" + id + "&country=&system=1&app=free").body, "1");
  EXPECT_EQ(store->player(std::stoll(id))->system, 1);
}

TEST_P(ServiceTest, AnUnprovenTokenOrPlanIsRefusedAndChangesNothing) {
  std::string id = newPlayer();
  std::string other = "0123456789abcdef0123456789abcdef";
  std::string otherId = newPlayer(other);
  // A proven token and plan are stored first, so the checks after the refusals can tell an
  // untouched row from one that was overwritten or emptied.
  ASSERT_EQ(gateway(pushBody(id, token, device, enhashdid(testKeys, id + token, device))).body, "1");
  ASSERT_EQ(gateway(planBody(id, plan, device, enhashdid(testKeys, id + plan, device))).body, "1");
  std::string newToken = "ffffffffff-new-token";
  std::string newPlan = R"([{"pt":2,"t":60}])";
  DigestKeys wrong = testKeys;
  wrong.p3 = "somethingelse00";
  using Sign = std::function<std::string(const std::string& v)>;
  struct Case {
    const char* what;
    std::string id, dev;
    // It receives the id already joined to the token or plan, so one case serves both requests.
    // The lambdas capture the locals above by reference, which is fine as they outlive the loop.
    Sign sign;  // the digest sent for the value v
  } cases[] = {
      {"no hash", id, device, [](const std::string&) { return std::string(); }},
      {"another key", id, device, [&](const std::string& v) { return enhashdid(wrong, v, device); }},
      {"signs another value", id, device,
       [&](const std::string&) { return enhashdid(testKeys, id + "something else", device); }},
      {"upper-case digits", id, device,
       [&](const std::string& v) {
         std::string h = enhashdid(testKeys, v, device);
         // The hash is compared case-sensitively: the same digest in upper case is refused,
         // although it stands for the same bytes.
         for (char& c : h) c = static_cast<char>(std::toupper(c));
         return h;
       }},
      // a device that proves itself but names another player's id
      {"another player's id", id, other, [&](const std::string& v) { return enhashdid(testKeys, v, other); }},
      {"an unknown id", "99999", device, [&](const std::string& v) { return enhashdid(testKeys, v, device); }},
  };
  for (const Case& c : cases) {
    // An unknown id gets 403 here, while getInfoAboutPlayer answers 404 for one.
    EXPECT_EQ(gateway(pushBody(c.id, newToken, c.dev, c.sign(c.id + newToken))).status, 403) << c.what;
    EXPECT_EQ(gateway(planBody(c.id, newPlan, c.dev, c.sign(c.id + newPlan))).status, 403) << c.what;
  }
  auto p = store->player(std::stoll(id));
  EXPECT_EQ(p->pushToken, token);
  EXPECT_EQ(p->plan.size(), 3u);
  // The other player's row is checked too, because one case signs with that player's device while
  // naming the first player's id.
  EXPECT_EQ(store->player(std::stoll(otherId))->pushToken, "");

  // proven but unusable: the app's own checks, and a plan that is not one
  for (std::string bad : {std::string("unknown"), std::string("123456789")}) {
    // The digest is valid for each bad value, so the 400 comes from the check of the content. A
    // failed proof would have given 403.
    EXPECT_EQ(gateway(pushBody(id, bad, device, enhashdid(testKeys, id + bad, device))).status, 400) << bad;
  }
  for (std::string bad : {std::string("[]"), std::string("{\"pt\":1}"), std::string(R"([{"pt":1,"t":-5}])")}) {
    EXPECT_EQ(gateway(planBody(id, bad, device, enhashdid(testKeys, id + bad, device))).status, 400) << bad;
  }
  EXPECT_EQ(store->player(std::stoll(id))->pushToken, token);
  EXPECT_EQ(store->player(std::stoll(id))->plan.size(), 3u);
}

TEST_P(ServiceTest, RegistrationDecodesTheNameAndKeepsTheFirstReferrer) {
  Exchanged ios = registry(
      "&action=registerUser&game=Plenwick+Solitaire+Free&platform=1&did=VENDOR-1"
      "&adid=ADV-1&name=iPhone13 #143302&country=US");
  Exchanged android = registry(
      "&action=registerUser&game=Plenwick+Solitaire&platform=2&did=abcd"
      "&adid=&name=Pixel 7 #12&country=");
  ASSERT_EQ(ios.status, 200);
  ASSERT_EQ(android.status, 200);
  EXPECT_NE(ios.body, android.body);
  EXPECT_GT(std::stoll(android.body), 0);
  std::string encoded = "utm%5Fsource%3Dgoogle%2Dplay%26utm%5Fmedium%3Dorganic";
  // Both this call and the next answer "1", but the second stores nothing: the check at the end
  // still finds the first referrer, in its decoded form.
  EXPECT_EQ(registry("&action=sendReferer&referer=" + encoded + "&id=" + android.body).body, "1");
  EXPECT_EQ(registry("&action=sendReferer&referer=other&id=" + android.body).body, "1");
  EXPECT_EQ(registry("&action=sendReferer&referer=x&id=777777").status, 404);
  EXPECT_EQ(registry("&action=registerUser&game=G&platform=9&did=d&adid=&name=n&country=").status, 400);

  // Two rows, in order of registration, also show that the request with platform 9 left nothing
  // behind.
  auto installs = store->installs();
  ASSERT_EQ(installs.size(), 2u);
  EXPECT_EQ(installs[0].install.game, "Plenwick Solitaire Free");
  EXPECT_EQ(installs[0].install.platform, 1);
  EXPECT_EQ(installs[0].install.did, "VENDOR-1");
  EXPECT_EQ(installs[0].install.name, "iPhone13 #143302");
  EXPECT_EQ(installs[0].referrer, "");
  EXPECT_EQ(installs[1].referrer, "utm_source=google-play&utm_medium=organic");
}

// Each card keeps the larger of the stored and the sent count. The answer is "ok" when the merged
// collection equals what was sent, and otherwise the whole merged collection. In the third step
// 1011 is stored as 2 and sent as 1, so it stays 2, while 3211 is new and is added.
TEST_P(ServiceTest, SyncKeepsTheLargerCountOfTwoDevices) {
  struct Step {
    // Used only in failure messages. The request does not say which device sent it, so both share
    // whatever is stored under the gcid.
    const char* device;
    std::string sent, answer;
  } steps[] = {
      {"A", R"({"1011":2,"2052":1})", "ok"},  // a first sync: nothing stored to give back
      {"B", "{}", R"({"collection":[{"card":1011,"count":2},{"card":2052,"count":1}]})"},
      {"B", R"({"1011":1,"3211":1})",
       R"({"collection":[{"card":1011,"count":2},{"card":2052,"count":1},{"card":3211,"count":1}]})"},
      {"A", R"({"1011":2,"2052":1})",
       R"({"collection":[{"card":1011,"count":2},{"card":2052,"count":1},{"card":3211,"count":1}]})"},
      {"A", R"({"1011":5,"2052":1,"3211":1})", "ok"},
      {"B", "[]", R"({"collection":[{"card":1011,"count":5},{"card":2052,"count":1},{"card":3211,"count":1}]})"},
  };
  // The order matters: every step after the first is answered from what the earlier ones stored.
  for (const Step& s : steps) {
    Exchanged r = sync("G:12345", s.sent);
    EXPECT_EQ(r.status, 200) << s.device << " " << s.sent;
    EXPECT_EQ(r.body, s.answer) << s.device << " " << s.sent;
  }
  EXPECT_EQ(store->collection("G:12345"), (CardCounts{{1011, 5}, {2052, 1}, {3211, 1}}));
  EXPECT_TRUE(store->collection("G:other").empty());
}

TEST_P(ServiceTest, SyncRefusesWhatIsNotACollection) {
  ASSERT_EQ(sync("G:1", R"({"1011":2})").body, "ok");
  // The last text is a valid object with one brace too many, so the whole text has to parse. Its
  // count of 9 would show up in the stored collection below if the leading part were taken.
  for (std::string bad : {std::string("not json"), std::string("[1,2]"), std::string(R"({"abc":1})"),
                          std::string(R"({"1011":-1})"), std::string(R"({"1011":1.5})"),
                          std::string(R"({"1011":"x"})"), std::string(R"({"1011":9})") + "}"}) {
    EXPECT_EQ(sync("G:1", bad).status, 400) << bad;
  }
  EXPECT_EQ(sync("", R"({"1011":9})").status, 400);
  // A missing collection field is refused, whereas an empty one sent as {} or [] is a valid sync.
  EXPECT_EQ(exchange(service->syncUrl(), "gcid=G:1").status, 400);
  EXPECT_EQ(store->collection("G:1"), (CardCounts{{1011, 2}}));
  // counts as texts are counts; cards of no deck type and zero counts hold nothing
  EXPECT_EQ(sync("G:1", R"({"1011":"3","11":4,"2011":0})").body, "ok");
  EXPECT_EQ(store->collection("G:1"), (CardCounts{{1011, 3}}));
}

TEST_P(ServiceTest, OtherRequestsAreErrors) {
  EXPECT_EQ(gateway("action=dropTables&userid=1").status, 400);
  EXPECT_EQ(gateway("").status, 400);
  // The action is valid at the gateway but not at the registry, as each path accepts its own set.
  EXPECT_EQ(registry("&action=getNewID").status, 400);
  // The sync path exists only on the sync port, so the main port answers 404 for it.
  EXPECT_EQ(exchange(service->mainUrl(syncPath), "gcid=a&collection={}").status, 404);
  eng::HttpClient client;
  std::optional<eng::HttpResult> ping;
  // The exchange helper takes no method, so this GET drives its own client. The callback fills
  // ping while the loop below polls.
  client.send({.method = "GET", .url = service->mainUrl("/ping.txt")}, [&](const auto& r) { ping = r; });
  while (!ping) {
    client.waitForActivity(10);
    client.poll();
  }
  EXPECT_EQ(exchanged(*ping).body, "PONG");
}

TEST_P(ServiceTest, AStorageFaultIsAnErrorNeverANumber) {
  // The player has to be made while the tables still exist, because every statement after
  // breakStore fails.
  std::string id = newPlayer();
  breakStore();
  // a number would tell the app something about its id (0 makes it drop the id)
  for (const Exchanged& r :
       {gateway("action=checkUser&userid=" + id + "&app=free"),
        gateway("action=getNewID&playerName=P&deviceID=d&app=free"),
        registry("&action=registerUser&game=G&platform=1&did=d&adid=&name=n&country="), sync("G:1", R"({"1011":1})")}) {
    EXPECT_EQ(r.status, 503);
    EXPECT_EQ(r.body, "error");
  }
}

// The answers are not checked inside the threads. A lost or failed request shows in the totals
// instead: 6 threads of 15 rounds must leave 90 players and 90 cards.
TEST_P(ServiceTest, ConcurrentRequestsLoseNothing) {
  constexpr int threads = 6, perThread = 15;
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < perThread; ++i) {
        gateway("action=getNewID&playerName=P&deviceID=d" + std::to_string(t) + "&app=free");
        // Each round uses a card of its own: thread 2 in round 3 takes index 33, and the highest
        // index is 89, well within the 364 keys.
        sync("G:shared", "{\"" + std::to_string(deckCardKey(t * perThread + i)) + "\":1}");
      }
    });
  }
  for (auto& w : workers) w.join();
  EXPECT_EQ(store->players().size(), static_cast<std::size_t>(threads * perThread));
  EXPECT_EQ(store->collection("G:shared").size(), static_cast<std::size_t>(threads * perThread));
}

// The names choose the branch in BackendFixture::SetUp, where anything but "sqlite" means
// PostgreSQL. They also become part of the test names, so they must keep to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Backends, ServiceTest, ::testing::Values("sqlite", "postgresql"), backendName);

// Two instances behind a load balancer share one PostgreSQL: rows written through both at once
// all arrive, ids never repeat, and merges of one collection from both keep every card.
TEST(PostgresqlScaleOut, TwoInstancesWritingAtOnceLoseNoRow) {
  PgCluster* cluster = PgCluster::shared();
  if (!cluster) GTEST_SKIP() << "PostgreSQL cases skipped: " << PgCluster::whyNot();
  std::string conninfo = cluster->freshDatabase();
  // Declared before the services that refer to them, so they are destroyed after those services.
  PgStore storeA(conninfo, 8), storeB(conninfo, 8);
  RunningService a(storeA), b(storeB);
  constexpr int perWorker = 20, workersPerInstance = 4;
  // Index 363 is the last key. The workers' own cards take indexes 0 to 159, so none of them
  // coincides with this one.
  const std::int64_t shared = deckCardKey(363);  // raised by every worker
  std::vector<std::thread> workers;
  std::mutex idsMutex;
  std::set<std::string> ids;
  for (int w = 0; w < 2 * workersPerInstance; ++w) {
    // Odd workers use one instance and even workers the other, four on each.
    RunningService& target = w % 2 ? a : b;
    workers.emplace_back([&, w] {
      for (int i = 0; i < perWorker; ++i) {
        auto r = exchange(target.mainUrl(gatewayPath), "action=getNewID&playerName=P&deviceID=d&app=free");
        {
          // The lock covers only the insert, so the requests themselves still overlap. A repeated
          // id would collapse in the set and leave it below 160.
          std::lock_guard lock(idsMutex);
          ids.insert(r.body);
        }
        // The shared count climbs from 1 to 20 in each worker. As merging keeps the larger count,
        // the end value is 20, however the workers interleave, and not a sum over them.
        exchange(target.syncUrl(), "gcid=G:both&collection={\"" + std::to_string(deckCardKey(w * perWorker + i)) +
                                       "\":1,\"" + std::to_string(shared) + "\":" + std::to_string(i + 1) + "}");
      }
    });
  }
  for (auto& w : workers) w.join();
  constexpr std::size_t total = 2 * workersPerInstance * perWorker;
  EXPECT_EQ(ids.size(), total);
  EXPECT_EQ(storeA.players().size(), total);
  // Read through the second store, although half the cards were written through the first. The
  // expected size is 160 separate cards plus the shared one.
  CardCounts cards = storeB.collection("G:both");
  EXPECT_EQ(cards.size(), total + 1);
  EXPECT_EQ(cards[shared], perWorker);
}

TEST(PostgresqlStore, AnUnreachableDatabaseIsAClearError) {
  PgCluster* cluster = PgCluster::shared();
  if (!cluster) GTEST_SKIP() << "PostgreSQL cases skipped: " << PgCluster::whyNot();
  try {
    // The constructor itself must throw, so a bad database is noticed before any request is
    // served. The message has to name the database that could not be reached.
    PgStore store(cluster->missingDatabase(), 1);
    FAIL() << "connected to a database that is not there";
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("no_such_database"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace service::testing

namespace service::testing {
namespace {

// The writer never checkpoints itself (a checkpoint waits for the disk): a thread of the store
// copies the log into the file while it is open, so the log does not grow without end.
TEST(SqliteStoreLog, TheLogIsCopiedIntoTheFileWhileTheStoreIsOpen) {
  // Declared before the store, so the directory object outlives it and the store is closed first.
  eng::testing::TempDir dir;
  const std::filesystem::path file = dir.path() / "service.db";
  SqliteStore store(file);
  // Measured with the store already open, so growth is counted from this point on.
  const auto before = std::filesystem::file_size(file);
  // Fifty merges, each into a collection of its own, give the log something to copy.
  for (int i = 0; i < 50; ++i) store.mergeCollection("G:" + std::to_string(i), {{deckCardKey(i), 1}});
  // bounded: the thread runs a few times a second
  for (int i = 0; i < 200 && std::filesystem::file_size(file) <= before; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The wait above ends as soon as the file grows and gives up after 200 rounds of 50 ms, about 10
  // seconds, so a log that is never copied fails here instead of hanging.
  EXPECT_GT(std::filesystem::file_size(file), before);
}

}  // namespace
}  // namespace service::testing
