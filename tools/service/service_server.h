#pragma once
// The two HTTP listeners of the game service: the main host (identity and install registry)
// and the sync host, each with its own port, sharing one GameService.
#include <httplib.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/service/game_service.h"

namespace service {

struct ListenAddress {
  std::string host;
  int port = 0;  // 0: any free port
};

class ServiceServer {
 public:
  // log receives one line per request; threads is the size of each listener's worker pool.
  ServiceServer(GameService& service, int threads, std::FILE* log);
  ~ServiceServer();
  ServiceServer(const ServiceServer&) = delete;
  ServiceServer& operator=(const ServiceServer&) = delete;

  // The web pages whose scripts may call (cross-origin); none unless set before start().
  void allowOrigins(std::vector<std::string> origins) { allowedOrigins_ = std::move(origins); }
  // Binds both listeners; throws std::runtime_error naming the address that cannot be used.
  void bind(const ListenAddress& main, const ListenAddress& sync);
  int mainPort() const { return mainPort_; }
  int syncPort() const { return syncPort_; }
  // Serves in background threads until stop() (or the destructor).
  void start();
  void stop();

 private:
  void route(httplib::Server& server, const char* listener);
  void logLine(const char* listener, const httplib::Request& req, const httplib::Response& res);

  GameService& service_;
  int threads_;
  std::FILE* log_;
  std::vector<std::string> allowedOrigins_;
  std::mutex logMutex_;
  httplib::Server main_, sync_;
  int mainPort_ = 0, syncPort_ = 0;
  std::thread mainThread_, syncThread_;
};

}  // namespace service
