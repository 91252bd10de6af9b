/*
 * Runs an httplib server on its own thread so that client code is tested over real sockets on this
 * machine. The constructor registers the handlers, binds a port and returns once the server runs,
 * so a test can send requests straight away. Each handler first stores a copy of the request and
 * counts it, and the test thread reads both back through last() and hits(). The destructor wakes
 * the waiting slow answers, stops the server and joins the thread, in that order.
 */
#pragma once
// A real HTTP server on a free loopback port for the client tests: echoes requests, answers
// slowly on /slow, serves /file, /big?bytes=N (with its length announced, or sent in chunks
// of unknown total with &chunked=1) and stores an upload's raw body.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace eng::testing {

// A port on which nothing listens: bound once to learn a free number, then closed.
inline int deadPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  // Port 0 in the zeroed address let bind pick a free port; this call writes the picked number
  // back into addr, which outlives the socket.
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

struct SeenRequest {
  std::string method, path, userAgent, contentType, acceptLanguage, body;
};

class LoopbackServer {
 public:
  // The length is passed because a plain C string would end at the zero byte after PNG.
  static inline const std::string fileBytes = std::string("PNG\0\x01\x02 bytes", 13);

  LoopbackServer() {
    server_.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
      remember(req);
      res.set_content("hi", "text/plain");
    });
    server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      remember(req);
      res.set_content("got:" + req.body, "text/plain");
    });
    server_.Get("/slow", [this](const httplib::Request& req, httplib::Response& res) {
      remember(req);
      std::unique_lock lock(mutex_);
      // The wait gives up mutex_ while it sleeps, so other requests and last() are not held up.
      // The predicate ignores stray wakeups and returns at once if stopping_ was set before the
      // wait began.
      released_.wait_for(lock, std::chrono::seconds(10), [this] { return stopping_; });
      res.set_content("late", "text/plain");
    });
    server_.Get("/file", [this](const httplib::Request& req, httplib::Response& res) {
      remember(req);
      res.set_content(fileBytes, "application/octet-stream");
    });
    server_.Get("/big", [this](const httplib::Request& req, httplib::Response& res) {
      remember(req);
      std::size_t bytes = std::stoul(req.get_param_value("bytes"));
      if (req.get_param_value("chunked") != "1") {
        res.set_content(std::string(bytes, 'x'), "application/octet-stream");
        return;
      }
      // httplib calls the provider again and again until done(), and the lambda keeps its progress
      // in sent. For 150000 bytes it writes 65536, 65536 and 18928, then finds an empty chunk and
      // ends the body.
      res.set_chunked_content_provider("application/octet-stream", [bytes, sent = std::size_t{0}](
                                                                        std::size_t, httplib::DataSink& sink) mutable {
        std::string chunk(std::min<std::size_t>(bytes - sent, 64 * 1024), 'x');
        if (chunk.empty() || !sink.write(chunk.data(), chunk.size())) {
          sink.done();
          return true;
        }
        sent += chunk.size();
        return true;
      });
    });
    server_.Post("/upload", [this](const httplib::Request& req, httplib::Response& res) {
      remember(req);
      res.set_content("stored " + std::to_string(req.body.size()), "text/plain");
    });
    // Binding comes before the thread starts, so port_ is set before the constructor returns and
    // is not written again.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int port() const { return port_; }
  int hits() const { return hits_; }
  SeenRequest last() const {
    std::lock_guard lock(mutex_);
    return last_;
  }

 private:
  void remember(const httplib::Request& req) {
    std::lock_guard lock(mutex_);
    last_ = {req.method, req.path, req.get_header_value("User-Agent"),
             req.get_header_value("Content-Type"), req.get_header_value("Accept-Language"), req.body};
    // Counted after last_ is stored, so a test that sees the count rise finds that request or a
    // later one in last().
    ++hits_;
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> hits_{0};
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  SeenRequest last_;
};

}  // namespace eng::testing
