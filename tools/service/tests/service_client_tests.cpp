// The service's HTTP front against slow and hostile clients, over real sockets on loopback:
// slow or silent connections park nothing, a request has a deadline, an address has a share,
// two lengths are refused and a port in use stays its owner's.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "tools/service/tests/service_fixture.h"

namespace service::testing {
namespace {

// A raw TCP connection from a loopback address of our choice, for clients no library would be.
class RawClient {
 public:
  RawClient(int port, const char* from = "127.0.0.1") {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from, &local.sin_addr);
    bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
  }
  ~RawClient() { close(fd_); }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool connected() const { return connected_; }
  void send(const std::string& bytes) { (void)::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  // What the server sent until it closed the connection or maxMs passed; closed() tells which.
  std::string read(int maxMs) {
    std::string got;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (std::chrono::steady_clock::now() < end) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      char buf[4096];
      ssize_t n = recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) {
        closed_ = true;
        break;
      }
      got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
  }
  bool closed() const { return closed_; }

 private:
  int fd_ = -1;
  bool connected_ = false;
  bool closed_ = false;
};

std::string post(const std::string& path, const std::string& body, const std::string& extraHeaders = "") {
  return "POST " + path + " HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
         extraHeaders + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A request the app would send, answered within a bound that no slow client may stretch.
Exchanged checkUser(const RunningService& s) {
  eng::HttpClient client;
  std::optional<eng::HttpResult> answer;
  client.send({.url = s.mainUrl(gatewayPath), .body = "action=checkUser&userid=5&app=free", .totalTimeoutMs = 3000},
              [&](const eng::HttpResult& r) { answer = r; });
  while (!answer) {
    client.waitForActivity(10);
    client.poll();
  }
  return exchanged(*answer);
}

class ServiceClientTest : public ::testing::Test {
 protected:
  eng::testing::TempDir dir;
  SqliteStore store{dir / "service.db"};
};

TEST_F(ServiceClientTest, SlowAndSilentClientsParkNothingAndMeetTheDeadline) {
  RunningService s(store, nullptr, {.threads = 2, .requestSeconds = 2});
  std::vector<std::unique_ptr<RawClient>> silent, dribbling;
  for (int i = 0; i < 100; ++i) silent.push_back(std::make_unique<RawClient>(s.server.mainPort()));
  for (int i = 0; i < 20; ++i) {
    dribbling.push_back(std::make_unique<RawClient>(s.server.mainPort()));
    dribbling.back()->send("POST /solitaire/gateway.php HTTP/1.1\r\nHost: x\r\n");
  }
  // the service answers at once while every slow connection is open and adding header lines
  for (int round = 0; round < 3; ++round) {
    for (auto& d : dribbling) d->send("X-Slow-" + std::to_string(round) + ": 1\r\n");
    Exchanged r = checkUser(s);
    EXPECT_EQ(r.status, 200) << r.error;
    EXPECT_EQ(r.body, "0");
  }
  // past the deadline a head still coming is cut, however busy its client kept it
  auto& d = *dribbling.front();
  for (int i = 0; i < 60 && !d.closed(); ++i) {
    d.send("X-More: 1\r\n");
    d.read(100);
  }
  EXPECT_TRUE(d.closed());
  silent.front()->read(3000);
  EXPECT_TRUE(silent.front()->closed());
}

TEST_F(ServiceClientTest, AnAddressHoldsOnlyItsShareOfConnections) {
  RunningService s(store, nullptr, {.threads = 2, .perAddress = 10});
  std::vector<std::unique_ptr<RawClient>> held;
  for (int i = 0; i < 10; ++i) held.push_back(std::make_unique<RawClient>(s.server.mainPort(), "127.0.0.2"));
  for (auto& h : held) EXPECT_EQ(h->read(50), "");  // each one taken: nothing said, nothing closed
  RawClient extra(s.server.mainPort(), "127.0.0.2");
  extra.read(2000);
  EXPECT_TRUE(extra.closed()) << "an eleventh connection from one address";
  EXPECT_EQ(checkUser(s).status, 200);  // from 127.0.0.1, whose share is untouched
  held.front()->send(post(gatewayPath, "action=checkUser&userid=5&app=free"));
  EXPECT_NE(held.front()->read(500).find("HTTP/1.1 200"), std::string::npos);
}

TEST_F(ServiceClientTest, TwoDifferentLengthsAreRefused) {
  RunningService s(store);
  std::string body = "action=getNewID&playerName=P&deviceID=d&app=free";
  struct Case {
    std::string request, status;
  } cases[] = {
      {post(gatewayPath, body, "Content-Length: 5\r\n"), "HTTP/1.1 400"},
      {post(gatewayPath, body, "Content-Length: " + std::to_string(body.size()) + "\r\n"), "HTTP/1.1 200"},
      {post(gatewayPath, body), "HTTP/1.1 200"},
  };
  for (const Case& c : cases) {
    RawClient client(s.server.mainPort());
    client.send(c.request);
    EXPECT_TRUE(client.read(1000).starts_with(c.status)) << c.request;
  }
  EXPECT_EQ(store.players().size(), 2u);
}

// A request reaches the store only once it is whole: clients that send their bodies slowly hold
// none of PostgreSQL's connections, so a pool of one still serves everyone else at once.
TEST(ServiceSlowBodies, ASlowBodyHoldsNoStoreConnection) {
  PgCluster* cluster = PgCluster::shared();
  if (!cluster) GTEST_SKIP() << "PostgreSQL cases skipped: " << PgCluster::whyNot();
  PgStore store(cluster->freshDatabase(), 1);
  RunningService s(store, nullptr, {.threads = 2});
  const std::string body = "gcid=G:slow&collection={\"1011\":1}";
  const std::string request = post(syncPath, body, "Connection: close\r\n");
  const std::string half = request.substr(0, request.size() - body.size() / 2);
  std::vector<std::unique_ptr<RawClient>> slow;
  for (int i = 0; i < 8; ++i) {
    slow.push_back(std::make_unique<RawClient>(s.server.syncPort()));
    slow.back()->send(half);
  }
  EXPECT_EQ(exchange(s.syncUrl(), "gcid=G:other&collection={\"1012\":1}").body, "ok");
  EXPECT_EQ(checkUser(s).body, "0");
  for (auto& c : slow) {
    c->send(request.substr(half.size()));
    EXPECT_NE(c->read(2000).find("HTTP/1.1 200"), std::string::npos);  // then closed, as asked
  }
  EXPECT_EQ(store.collection("G:slow").at(1011), 1);
}

// An endpoint that answers later, from another thread, holds no event loop: a listener of one
// loop serves others while two requests wait, sends each answer when it comes, and stop()
// waits for an answer still owed.
TEST(ServiceLaterAnswers, AWaitingRequestHoldsNoEventLoop) {
  std::mutex mutex;
  std::vector<Reply> owed;
  Routes routes = {
      {"POST", "/later",
       [&](const ServiceRequest&, Reply reply) {
         std::lock_guard lock(mutex);
         owed.push_back(std::move(reply));
       }},
      {"GET", "/ping.txt", atOnce([](const ServiceRequest&) { return Answer{200, "PONG", ""}; })},
  };
  auto owedCount = [&] {
    std::lock_guard lock(mutex);
    return owed.size();
  };
  auto waitForOwed = [&](std::size_t n) {
    for (int i = 0; i < 200 && owedCount() < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(owedCount(), n);
  };
  ServiceServer server(routes, {}, {.threads = 1}, nullptr);
  server.bind({"127.0.0.1", 0}, {"127.0.0.1", 0});
  server.start();
  RawClient first(server.mainPort()), second(server.mainPort()), ping(server.mainPort());
  first.send(post("/later", "n=1"));
  second.send(post("/later", "n=2"));
  waitForOwed(2);
  ping.send("GET /ping.txt HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_NE(ping.read(300).find("PONG"), std::string::npos);
  EXPECT_EQ(first.read(50), "");  // still waiting
  owed[1]({200, "second", ""});
  EXPECT_NE(second.read(300).find("second"), std::string::npos);
  owed[0]({200, "first", ""});
  owed[0]({500, "a second answer counts for nothing", ""});
  std::string firstAnswer = first.read(300);
  EXPECT_NE(firstAnswer.find("first"), std::string::npos);
  EXPECT_EQ(firstAnswer.find("nothing"), std::string::npos);

  RawClient third(server.mainPort());
  third.send(post("/later", "n=3"));
  waitForOwed(3);
  std::atomic<bool> answered = false;
  std::thread late([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    answered = true;
    owed[2]({200, "third", ""});
  });
  server.stop();
  EXPECT_TRUE(answered) << "stop() returned with an answer still owed";
  late.join();
}

TEST_F(ServiceClientTest, APortInUseIsRefusedUnlessSharingIsAsked) {
  GameService game(store, testKeys);
  ServiceServer first(mainRoutes(game), syncRoutes(game), {}, nullptr);
  first.bind({"127.0.0.1", 0}, {"127.0.0.1", 0});
  ServiceServer second(mainRoutes(game), syncRoutes(game), {}, nullptr);
  try {
    second.bind({"127.0.0.1", first.mainPort()}, {"127.0.0.1", 0});
    FAIL() << "a second listener took a port in use";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("cannot listen on 127.0.0.1:" + std::to_string(first.mainPort())),
              std::string::npos)
        << e.what();
  }
  ServiceServer sharedA(mainRoutes(game), syncRoutes(game), {.sharePort = true}, nullptr);
  sharedA.bind({"127.0.0.1", 0}, {"127.0.0.1", 0});
  ServiceServer sharedB(mainRoutes(game), syncRoutes(game), {.sharePort = true}, nullptr);
  EXPECT_NO_THROW(sharedB.bind({"127.0.0.1", sharedA.mainPort()}, {"127.0.0.1", sharedA.syncPort()}));
}

}  // namespace
}  // namespace service::testing
