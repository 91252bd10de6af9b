#pragma once
// A tiny HTTP server on a free loopback port that answers every POST with one canned answer,
// optionally after holding it for a while: a stand-in for a game service that is slow or talks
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
  CannedServer(int status, std::string body, std::chrono::milliseconds hold = std::chrono::milliseconds(0))
      : status_(status), body_(std::move(body)), hold_(hold) {
    server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        seen_.push_back(req.path + "?" + req.body);
      }
      std::unique_lock lock(mutex_);
      released_.wait_for(lock, hold_, [this] { return stopping_; });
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
  std::chrono::milliseconds hold_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::vector<std::string> seen_;
  std::atomic<int> answered_{0};
  int port_ = 0;
  std::thread thread_;
};

}  // namespace plenwick::online::testing
