#pragma once
// A tiny HTTP server on a free loopback port that answers every POST with one canned answer,
// optionally held until the test lets it go: a stand-in for a game service that is slow or talks
// garbage. It remembers each request's path and body.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace plenwick::online::testing {

class CannedServer {
 public:
  enum class Answers { atOnce, heldUntilReleased };

  CannedServer(int status, std::string body, Answers answers = Answers::atOnce)
      : status_(status), body_(std::move(body)), held_(answers == Answers::heldUntilReleased) {
    server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        seen_.push_back(req.path + "?" + req.body);
      }
      std::unique_lock lock(mutex_);
      released_.wait(lock, [this] { return stopping_ || !held_; });
      res.status = status_;
      res.set_content(body_, "text/html");
      ++answered_;
    });
    server_.set_keep_alive_max_count(1);  // one request a connection: stopping never waits on an idle one
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~CannedServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }
  CannedServer(const CannedServer&) = delete;
  CannedServer& operator=(const CannedServer&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Lets the held answers go, and answers every later request at once.
  void release() {
    {
      std::lock_guard lock(mutex_);
      held_ = false;
    }
    released_.notify_all();
  }
  // "path?body" of every request seen, in order.
  std::vector<std::string> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  int answered() const { return answered_; }

 private:
  httplib::Server server_;
  int status_;
  std::string body_;
  bool held_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::vector<std::string> seen_;
  std::atomic<int> answered_{0};
  int port_ = 0;
  std::thread thread_;
};

}  // namespace plenwick::online::testing
