/*
 * Runs the client over real sockets against a loopback server, with real time limits. In the
 * fixture, keep() gives a callback that stores the result in answer, and waitAnswer() drives the
 * client through pollUntil() until it is there; the tests then check the answer and often what the
 * server saw. A test that waits again must reset answer first, or the old one ends the wait at
 * once. The cases range from plain answers and timeouts through downloads, size caps and uploads
 * to cancelling, chained requests and the request log.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/data/tests/temp_dir.h"
#include "engine/net/tests/loopback_server.h"

namespace eng {
namespace {

using testing::deadPort;
using testing::LoopbackServer;
using testing::SeenRequest;
using testing::TempDir;

// Polls until pred holds, giving the transfers real time; fails the test after 10 s.
template <class Pred>
void pollUntil(HttpClient& client, Pred pred) {
  // pred is tested before the first poll, so a condition that already holds costs nothing. The
  // ASSERT leaves only this function, which must return void for it.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!pred()) {
    ASSERT_LT(std::chrono::steady_clock::now(), end) << "no answer within 10 s";
    // Sleeps up to 20 ms so the loop doesn't spin; only poll() moves the transfers on.
    client.waitForActivity(20);
    client.poll();
  }
}

HttpRequest get(const std::string& url) { return {.method = "GET", .url = url}; }

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class HttpClientTest : public ::testing::Test {
 protected:
  // Destroyed in reverse order: answer, client, then server. The client's destructor runs no
  // callback, so keep()'s lambda can't reach the answer already gone.
  LoopbackServer server;
  HttpClient client;
  std::optional<HttpResponse> answer;
  HttpCallback keep() {
    // Copies, because the result passed in lives only as long as the callback runs.
    return [this](const HttpResponse& r) { answer = r; };
  }
  void waitAnswer() { pollUntil(client, [&] { return answer.has_value(); }); }
};

TEST_F(HttpClientTest, PostSendsHeadersAndBodyAndReadsTheAnswer) {
  client.send({.url = server.url("/echo"),
               .headers = {{"User-Agent", "Test Agent/1.00"},
                           {"Content-Type", "application/x-www-form-urlencoded"},
                           {"Accept-Language", "en-US"}},
               .body = "action=getNewID&playerName=Phone #1"},
              keep());
  waitAnswer();
  EXPECT_FALSE(answer->failed()) << answer->error;
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, "got:action=getNewID&playerName=Phone #1");
  SeenRequest seen = server.last();
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.userAgent, "Test Agent/1.00");
  EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(seen.acceptLanguage, "en-US");
}

TEST_F(HttpClientTest, GetAndAnAnswerWithAnErrorStatusAreNotTransferFailures) {
  client.send(get(server.url("/hello")), keep());
  waitAnswer();
  EXPECT_EQ(answer->body, "hi");
  EXPECT_EQ(server.last().method, "GET");
  answer.reset();
  client.send(get(server.url("/nothing-here")), keep());
  waitAnswer();
  // A 404 is still an answer, so only a broken transfer counts as failed.
  EXPECT_FALSE(answer->failed());
  EXPECT_EQ(answer->status, 404);
}

TEST_F(HttpClientTest, AnswersArriveOnlyInsidePollOnThePollingThread) {
  bool insidePoll = false;
  std::vector<bool> seenInside;
  std::vector<std::thread::id> seenThreads;
  for (int i = 0; i < 3; ++i) {
    client.send(get(server.url("/hello")), [&](const HttpResponse&) {
      seenInside.push_back(insidePoll);
      seenThreads.push_back(std::this_thread::get_id());
    });
  }
  // no progress at all without poll: the server never hears of the requests
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // send() only hands the request to curl; connecting begins with the first poll().
  EXPECT_EQ(server.hits(), 0);
  EXPECT_EQ(client.inFlight(), 3);
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (seenInside.size() < 3 && std::chrono::steady_clock::now() < end) {
    client.waitForActivity(20);
    // The flag is up only around poll(), which is why this loop doesn't use pollUntil().
    insidePoll = true;
    client.poll();
    insidePoll = false;
  }
  ASSERT_EQ(seenInside.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(seenInside[i]);
    EXPECT_EQ(seenThreads[i], std::this_thread::get_id());
  }
  EXPECT_EQ(client.inFlight(), 0);
}

TEST_F(HttpClientTest, AnAnswerLaterThanTheTotalTimeoutIsATimeout) {
  HttpRequest r = get(server.url("/slow"));
  // Relies on /slow taking longer than 300 ms to answer.
  r.totalTimeoutMs = 300;
  client.send(r, keep());
  waitAnswer();
  EXPECT_EQ(answer->failure, HttpFailure::timeout);
  EXPECT_TRUE(answer->body.empty());
}

// A listener that never accepts, its queue already full: the handshake is never answered.
class FullListener {
 public:
  // Port 0 in the zeroed address lets the system choose one, and getsockname() reads it back. The
  // fillers then take up the queue of a listener that never calls accept().
  FullListener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd_, 0);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    for (int& f : fillers_) {
      // Non-blocking, or a connect() that gets no reply would hold up the constructor.
      f = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      connect(f, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    }
    // Lets the fillers' handshakes settle before a test connects.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ~FullListener() {
    for (int f : fillers_) close(f);
    close(fd_);
  }
  int port() const { return port_; }

 private:
  int fd_ = -1, port_ = 0;
  int fillers_[3] = {};
};

TEST_F(HttpClientTest, AnUnansweredConnectionIsATimeoutOfTheConnectLimit) {
  FullListener full;
  HttpRequest r = get("http://127.0.0.1:" + std::to_string(full.port()) + "/x");
  // Far below the total limit of 5000 ms, so the connect limit is the one that runs out.
  r.connectTimeoutMs = 300;
  r.totalTimeoutMs = 5000;
  client.send(r, keep());
  waitAnswer();
  EXPECT_EQ(answer->failure, HttpFailure::timeout) << answer->error;
  // Matches both Connection and connect, whichever way curl's message starts.
  EXPECT_NE(answer->error.find("onnect"), std::string::npos) << answer->error;
}

TEST_F(HttpClientTest, NothingListeningIsAConnectFailure) {
  client.send({.url = "http://127.0.0.1:" + std::to_string(deadPort()) + "/x", .body = "a=1"}, keep());
  waitAnswer();
  EXPECT_EQ(answer->failure, HttpFailure::connect) << answer->error;
}

TEST_F(HttpClientTest, UnusableRequestsFailThroughPollNotAtOnce) {
  // Two have schemes outside the http,https list in configure(), and one is no URL; failureOf()
  // maps both kinds to request.
  for (std::string url : {"file:///etc/passwd", "not a url at all", "ftp://127.0.0.1/x"}) {
    answer.reset();
    client.send(get(url), keep());
    // send() must not call back itself, even for a URL that can't work.
    EXPECT_FALSE(answer.has_value()) << url;
    waitAnswer();
    EXPECT_EQ(answer->failure, HttpFailure::request) << url << ": " << answer->error;
  }
}

TEST_F(HttpClientTest, DownloadSavesTheAnswerUnderItsName) {
  TempDir dir;
  client.download(get(server.url("/file")), dir.path(), "icon.png", keep());
  waitAnswer();
  ASSERT_FALSE(answer->failed()) << answer->error;
  EXPECT_EQ(answer->file, dir / "icon.png");
  EXPECT_EQ(readFile(dir / "icon.png"), LoopbackServer::fileBytes);
  EXPECT_FALSE(std::filesystem::exists(dir / "icon.png.part"));
}

TEST_F(HttpClientTest, DownloadThatFailsLeavesNoFile) {
  TempDir dir;
  struct Case {
    std::string path, fileName;
    long timeoutMs;
    HttpFailure failure;
  } cases[] = {
      {"/missing", "a.png", 5000, HttpFailure::none},      // 404: answered, nothing saved
      {"/slow", "b.png", 300, HttpFailure::timeout},
      {"/file", "../escape.png", 5000, HttpFailure::request},
      {"/file", "", 5000, HttpFailure::request},
  };
  // The 404 and the timeout each open a .part file before curl starts; the two bad names are
  // turned away by isPlainName() and open none.
  for (const Case& c : cases) {
    answer.reset();
    HttpRequest r = get(server.url(c.path));
    r.totalTimeoutMs = c.timeoutMs;
    client.download(r, dir.path(), c.fileName, keep());
    waitAnswer();
    EXPECT_EQ(answer->failure, c.failure) << c.path << " " << c.fileName;
    EXPECT_TRUE(answer->file.empty()) << c.path;
  }
  // Covers the .part files as well: ~Transfer has to have removed them by the time the callback
  // runs.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escape.png"));

  answer.reset();
  // The .part file can't be opened in a missing folder, so this fails in start() without a request
  // going out.
  client.download(get(server.url("/file")), dir / "no-such-folder", "c.png", keep());
  waitAnswer();
  EXPECT_EQ(answer->failure, HttpFailure::file);
}

// An answer past the request's cap is cut off and fails, whether its length was announced or
// not; one of exactly the cap still comes whole.
TEST_F(HttpClientTest, AnAnswerLongerThanItsCapIsAFailedRequest) {
  struct Case {
    std::size_t bytes;
    // A chunked answer announces no length, so only the count kept in collectAnswer() can stop it.
    bool chunked;
    std::size_t cap;
    HttpFailure failure;
  } cases[] = {
      {1000, false, 1000, HttpFailure::none},
      {1001, false, 1000, HttpFailure::tooLarge},
      {1000, true, 1000, HttpFailure::none},
      {300000, true, 100000, HttpFailure::tooLarge},
      {8u << 20, true, 64 * 1024, HttpFailure::tooLarge},
  };
  for (const Case& c : cases) {
    answer.reset();
    HttpRequest r = get(server.url("/big?bytes=" + std::to_string(c.bytes) + (c.chunked ? "&chunked=1" : "")));
    r.maxAnswerBytes = c.cap;
    client.send(r, keep());
    waitAnswer();
    EXPECT_EQ(answer->failure, c.failure) << c.bytes << (c.chunked ? " chunked" : "");
    // A cut answer hands over none of the bytes that had come in.
    EXPECT_EQ(answer->body.size(), c.failure == HttpFailure::none ? c.bytes : 0u) << c.bytes;
  }
  TempDir dir;
  answer.reset();
  HttpRequest r = get(server.url("/big?bytes=500000&chunked=1"));
  r.maxAnswerBytes = 100000;
  client.download(r, dir.path(), "big.bin", keep());
  waitAnswer();
  EXPECT_EQ(answer->failure, HttpFailure::tooLarge);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(HttpClientTest, UploadSendsTheFileAsTheRawBody) {
  TempDir dir;
  // The length is given because the text holds a NUL byte: 4 bytes up to and including it, 4
  // letters and 4 signs make 12.
  std::string bytes("\xff\xd8\xff\0jpeg&=+%", 12);
  // The temporary stream closes at the end of the statement, so the file is complete before
  // upload() reads it.
  std::ofstream(dir / "shot.jpg", std::ios::binary) << bytes;
  client.upload({.url = server.url("/upload"), .headers = {{"Content-Type", "image/jpeg"}}},
                dir / "shot.jpg", keep());
  waitAnswer();
  ASSERT_FALSE(answer->failed()) << answer->error;
  EXPECT_EQ(answer->body, "stored 12");
  EXPECT_EQ(server.last().body, bytes);
  EXPECT_EQ(server.last().contentType, "image/jpeg");
  EXPECT_TRUE(client.requestLog().back().fields.empty());  // bytes, not a form
  EXPECT_EQ(client.requestLog().back().bodyBytes, 12u);

  answer.reset();
  client.upload({.url = server.url("/upload")}, dir / "absent.jpg", keep());
  EXPECT_FALSE(answer.has_value());
  waitAnswer();
  EXPECT_EQ(answer->failure, HttpFailure::file);
}

TEST_F(HttpClientTest, CancelledRequestsNeverCallBack) {
  int calls = 0;
  auto count = [&](const HttpResponse&) { ++calls; };
  // one the server is already answering, one not started yet, one whose failure is queued
  RequestId slow = client.send(get(server.url("/slow")), count);
  // Waits until the server has the request, so the cancel meets a transfer already under way.
  pollUntil(client, [&] { return server.hits() == 1; });
  client.cancel(slow);
  RequestId quick = client.send(get(server.url("/hello")), count);
  client.cancel(quick);
  RequestId queued = client.send(get("not a url"), count);
  client.cancel(queued);
  EXPECT_EQ(client.inFlight(), 0);
  client.send(get(server.url("/hello")), keep());
  waitAnswer();
  // Extra rounds give a callback that wrongly survived its cancel the time to run.
  for (int i = 0; i < 10; ++i) {
    client.waitForActivity(5);
    client.poll();
  }
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(server.hits(), 2);  // the cancelled quick one never went out
  client.cancel(12345);         // unknown ids are ignored
}

TEST_F(HttpClientTest, QuittingCancelsEverythingInFlight) {
  int calls = 0;
  {
    // In a scope of its own, so that the destructor runs before the last check of calls.
    HttpClient leaving;
    for (int i = 0; i < 3; ++i) leaving.send(get(server.url("/slow")), [&](const HttpResponse&) { ++calls; });
    leaving.send(get("bad url"), [&](const HttpResponse&) { ++calls; });
    leaving.poll();  // delivers the bad URL's failure
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(leaving.inFlight(), 3);
    leaving.cancelAll();
    EXPECT_EQ(leaving.inFlight(), 0);
    leaving.send(get(server.url("/slow")), [&](const HttpResponse&) { ++calls; });
  }  // the destructor cancels the last one
  EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, ACallbackMayStartTheNextRequest) {
  std::vector<std::string> bodies;
  client.send(get(server.url("/hello")), [&](const HttpResponse& first) {
    bodies.push_back(first.body);
    // Runs inside poll(): the new transfer joins active_ while ready_ is being emptied, and goes
    // out with the next poll().
    client.send({.url = server.url("/echo"), .body = "then"},
                [&](const HttpResponse& second) { bodies.push_back(second.body); });
  });
  pollUntil(client, [&] { return bodies.size() == 2; });
  EXPECT_EQ(bodies, (std::vector<std::string>{"hi", "got:then"}));
}

TEST_F(HttpClientTest, TheLogNamesEveryRequestOfTheRun) {
  client.send({.url = server.url("/solitaire/gateway.php"),
               .headers = {{"user-agent", "Solitaire Network Agent/1.00"}},
               .body = "action=checkUser&userid=7&app=free"},
              nullptr);
  client.send(get(server.url("/ping.txt?x=1")), nullptr);
  // The log is filled by send() itself, before any poll; the null callbacks are skipped at
  // delivery.
  ASSERT_EQ(client.requestLog().size(), 2u);
  // The references stay valid because no request is started after them; another one could make the
  // log's vector move its records.
  const RequestRecord& post = client.requestLog()[0];
  EXPECT_EQ(post.method, "POST");
  EXPECT_EQ(post.host, "127.0.0.1");
  EXPECT_EQ(post.port, server.port());
  EXPECT_EQ(post.path, "/solitaire/gateway.php");
  // Found although the header was given in lower case.
  EXPECT_EQ(post.userAgent, "Solitaire Network Agent/1.00");
  using Fields = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(post.fields, (Fields{{"action", "checkUser"}, {"userid", "7"}, {"app", "free"}}));
  const RequestRecord& ping = client.requestLog()[1];
  EXPECT_EQ(ping.method, "GET");
  EXPECT_EQ(ping.path, "/ping.txt");
  EXPECT_TRUE(ping.fields.empty());
  pollUntil(client, [&] { return client.inFlight() == 0; });

  nlohmann::json dumped = requestLogJson(client.requestLog());
  EXPECT_EQ(dumped[0]["fields"][1], nlohmann::json({"userid", "7"}));
  EXPECT_EQ(dumped[1]["path"], "/ping.txt");
}

}  // namespace
}  // namespace eng
