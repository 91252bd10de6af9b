// A game service that is dead, slow or talks garbage: the game plays on, no frame waits for an
// answer, and nothing stored is lost.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/tests/loopback_server.h"
#include "modules/online/service_request.h"
#include "modules/online/tests/canned_server.h"
#include "tests/online_fixture.h"

namespace plenwick::scenario {
namespace {

using online::testing::CannedServer;

const std::string kToken = "tok-0123456789";

// A loopback URL with nothing listening.
std::string deadUrl() { return "http://127.0.0.1:" + std::to_string(eng::testing::deadPort()); }

// An install that has been online before: a player id, a push token, a registration and cards.
struct KnownInstall {
  KnownInstall() {
    GameDatabase db = install.data();
    db.setSetting("user_id", std::int64_t{42});
    db.setSetting("selected_country", std::string("DE"));
    db.setSetting("pushID", std::string("tok-stored-0001"));
    db.addCard(11, 1, "won", 1700000000);
    db.addCard(211, 3, "won", 1700000001);
    install.writePreferences({{"id", "9"}});
  }
  void expectNothingLost(std::int64_t userId = 42) const {
    GameDatabase db = install.data();
    EXPECT_EQ(asInt(db.getSetting("user_id")), userId);
    EXPECT_EQ(asText(db.getSetting("pushID")), "tok-stored-0001");
    EXPECT_EQ(db.allCards(), (std::vector<CollectionKey>{{11, 1}, {211, 3}}));
    nlohmann::json prefs = install.preferences();
    EXPECT_EQ(prefs.value("id", ""), "9");
    EXPECT_FALSE(prefs.contains("referer_received"));
  }
  Install install;
};

// The requests about the player and the collection, without the menu's online extras (their probes,
// the error-report status, promo codes, the game list, announcements).
std::vector<SeenRequest> playerRequests(const std::vector<SeenRequest>& seen) {
  std::vector<SeenRequest> kept;
  for (const auto& s : seen)
    if (s.path == "/solitaire/gateway.php" || s.path == "/solitaire/sync.php" || s.path == "/global_users_gateway.php")
      kept.push_back(s);
  return kept;
}

// The game plays through its start: the intro runs to the menu on the virtual clock.
void playOn(ControlSession& game) {
  game.send("wait 7000");
  ASSERT_EQ(game.dump()["globals"]["currentScene"], "menu");
}

TEST(OnlineFaults, ADeadOrFailingServiceChangesNothingStored) {
  CannedServer badGateway(502, "<html>502 Bad Gateway</html>");
  CannedServer huge(200, std::string(2 * online::kNumberAnswerCap, '1'));
  struct Case {
    std::string host, why;
  } cases[] = {
      {deadUrl(), "nothing listening"},
      {badGateway.url(), "a proxy's error page"},
      {huge.url(), "an answer past its cap"},
  };
  for (const auto& c : cases) {
    KnownInstall known;
    auto game = known.install.start(c.host, c.host, {"--platform", "ios", "--push-token", kToken});
    game->send("settle");
    playOn(*game);
    game->send("settle");
    auto seen = actionsOf(playerRequests(requestsOf(*game)));
    game->finish();
    // the checkUser got no usable answer, so nothing more was said about the player
    EXPECT_EQ(seen, (std::vector<std::string>{"checkUser", "/solitaire/sync.php", "addMultipleUserNotifications"}))
        << c.why;
    known.expectNothingLost();
  }
}

// A whole 2xx answer to checkUser that is no whole number counts as 0: the id is dropped and a
// new one asked for (here answered with the same garbage, so none is stored).
TEST(OnlineFaults, ACheckUserAnswerThatIsNoNumberDropsTheId) {
  for (std::string body : {"ok", "", " 1", "1.5", "<html><body>It works!</body></html>"}) {
    CannedServer server(200, body);
    KnownInstall known;
    auto game = known.install.start(server.url(), server.url(), {"--platform", "ios", "--push-token", kToken});
    game->send("settle");
    playOn(*game);
    game->send("settle");
    auto seen = actionsOf(playerRequests(requestsOf(*game)));
    game->finish();
    EXPECT_EQ(seen, (std::vector<std::string>{"checkUser", "getNewID", "/solitaire/sync.php"})) << body;
    GameDatabase db = known.install.data();
    EXPECT_EQ(asInt(db.getSetting("user_id")), 0) << body;
    EXPECT_EQ(db.allCards(), (std::vector<CollectionKey>{{11, 1}, {211, 3}})) << body;
  }
}

TEST(OnlineFaults, ASlowServiceHoldsNoFrameAndItsLateAnswerStillCounts) {
  CannedServer slow(200, "57", CannedServer::Answers::heldUntilReleased);
  KnownInstall known;
  auto game = known.install.start(slow.url(), slow.url(), {"--platform", "ios"});
  // the first request goes out once the probe's answer is in, which takes real time; the frames
  // run on meanwhile (the real-time pause between them only spares the processor)
  for (int i = 0; i < 6000 && slow.seen().empty(); ++i) {
    game->send("wait 50");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(slow.seen().empty());
  playOn(*game);
  // the virtual clock ran past the intro while every request was still held by the service
  EXPECT_EQ(slow.answered(), 0);
  slow.release();
  for (int i = 0; i < 100 && slow.answered() < static_cast<int>(slow.seen().size()); ++i) game->send("settle");
  game->send("settle");
  game->finish();
  ASSERT_GT(slow.answered(), 0);
  // checkUser's late 57 replaced the id; the sync's 57 is no collection and changed nothing
  known.expectNothingLost(57);
}

}  // namespace
}  // namespace plenwick::scenario
