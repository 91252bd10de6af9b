// The browser's cross-origin rules: the headers for allowed and other origins, the option's
// parsing, and a real listener answering a preflight and marking an answer.
#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/data/tests/temp_dir.h"
#include "tools/service/cors.h"
#include "tools/service/tests/service_fixture.h"

namespace service {
namespace {

// Checks which origins get cross-origin headers, at three levels. The first test calls corsHeaders
// directly with this list, the second expects parseOrigins to turn one option string into the same
// list in the same order, and the third binds a real server on loopback and sends it what a
// browser would send. The server test sets its own list of one origin.
const std::vector<std::string> kAllowed = {"http://127.0.0.1:8080", "https://game.example"};

TEST(ServiceCors, OnlyAnAllowedOriginGetsHeaders) {
  struct Case {
    std::string origin;
    bool allowed;
  };
  // The whole origin has to match. The refused cases differ from an allowed one in the port, in a
  // suffix on the host or in the scheme, so a prefix match or a host-only match would fail here.
  for (const Case& c : {Case{"http://127.0.0.1:8080", true}, Case{"https://game.example", true},
                        Case{"http://127.0.0.1:8081", false}, Case{"https://game.example.evil", false},
                        Case{"http://game.example", false}, Case{"", false}, Case{"null", false}}) {
    const HeaderList h = corsHeaders(c.origin, kAllowed, false);
    if (!c.allowed) {
      EXPECT_TRUE(h.empty()) << c.origin;
      continue;
    }
    ASSERT_FALSE(h.empty()) << c.origin;
    // The allow header must come first, and it carries the one origin that asked, not the whole
    // list.
    EXPECT_EQ(h[0], std::make_pair(std::string("Access-Control-Allow-Origin"), c.origin));
  }
  EXPECT_TRUE(corsHeaders("http://127.0.0.1:8080", {}, true).empty()) << "none is allowed by default";
  EXPECT_GT(corsHeaders("http://127.0.0.1:8080", kAllowed, true).size(), corsHeaders("http://127.0.0.1:8080", kAllowed, false).size());
}

TEST(ServiceCors, TheOptionTakesOriginsAndRefusesAnythingElse) {
  EXPECT_EQ(parseOrigins("http://127.0.0.1:8080,https://game.example"), kAllowed);
  for (const char* bad : {"", "127.0.0.1:8080", "http://", "http://a/path", "ftp://a", "http://a,", "http://a b"})
    EXPECT_THROW(parseOrigins(bad), std::invalid_argument) << bad;
}

TEST(ServiceCors, TheListenerAnswersThePreflightAndMarksTheAnswer) {
  eng::testing::TempDir dir;
  SqliteStore store(dir.path() / "service.db");
  GameService game(store, testing::testKeys);
  ServerLimits limits;
  limits.threads = 2;
  limits.allowedOrigins = {"http://127.0.0.1:8080"};
  ServiceServer server(mainRoutes(game), syncRoutes(game), limits, nullptr);
  // Port 0 lets the system pick a free port, so mainPort() is read only after bind().
  server.bind({"127.0.0.1", 0}, {"127.0.0.1", 0});
  server.start();
  httplib::Client client("127.0.0.1", server.mainPort());
  auto preflight = client.Options(gatewayPath, {{"Origin", "http://127.0.0.1:8080"},
                                                {"Access-Control-Request-Method", "POST"}});
  ASSERT_TRUE(preflight);
  EXPECT_EQ(preflight->status, 204);
  EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), "http://127.0.0.1:8080");
  EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Methods"), "GET, POST");
  auto refused = client.Options(gatewayPath, {{"Origin", "http://127.0.0.1:9999"}});
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 403);
  EXPECT_FALSE(refused->has_header("Access-Control-Allow-Origin"));
  auto answer = client.Get("/ping.txt", {{"Origin", "http://127.0.0.1:8080"}});
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->body, "PONG");
  EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), "http://127.0.0.1:8080");
  // An origin outside the list still gets a response to a plain GET, without the header, whereas
  // its preflight is refused with 403.
  auto other = client.Get("/ping.txt", {{"Origin", "http://127.0.0.1:9999"}});
  ASSERT_TRUE(other);
  EXPECT_FALSE(other->has_header("Access-Control-Allow-Origin"));
  auto fromTheApp = client.Get("/ping.txt");
  ASSERT_TRUE(fromTheApp);
  EXPECT_FALSE(fromTheApp->has_header("Access-Control-Allow-Origin"));
  server.stop();
}

}  // namespace
}  // namespace service
