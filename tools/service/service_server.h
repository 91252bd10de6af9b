#pragma once
// The HTTP front of the game service: two listeners (the main host and the sync host), each a
// pool of event loops on libmicrohttpd. A connection costs no thread while it sends its request,
// so slow or silent clients cannot park a worker: each must send its whole request within a
// deadline, an address may hold only so many connections, and the backlog takes bursts.
// Endpoints are plain functions of a request (see Route); nothing of HTTP reaches them.
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/service/extras_service.h"
#include "tools/service/endpoints.h"

namespace service {

struct ListenAddress {
  std::string host;
  int port = 0;  // 0: any free port
};

// What an endpoint sees of a request.
struct ServiceRequest {
  std::string method, path, body, clientAddress;
  std::string origin;  // the Origin header of a browser's page; empty from the app
  // the query's arguments and the request's headers (names in lower case), decoded
  std::map<std::string, std::string> query, headers;
};

// Answers through its Reply, at once or later from another thread: the connection waits
// without holding its event loop. The request lives until the endpoint returns: what the answer
// needs later is copied.
using Endpoint = std::function<void(const ServiceRequest&, Reply)>;
// An endpoint that answers at once.
Endpoint atOnce(std::function<Answer(const ServiceRequest&)> answer);

struct Route {
  std::string method, path;  // a path ending in "/" matches every path below it
  Endpoint endpoint;
};
using Routes = std::vector<Route>;

struct ServerLimits {
  int threads = 8;                  // event loops a listener; an endpoint starts on its loop's thread
  unsigned connections = 20000;     // open connections a listener, slow or not
  unsigned perAddress = 256;        // a client address's share of them (0: no cap, e.g. behind a proxy)
  unsigned requestSeconds = 10;     // the whole request head and body, from connecting or the last answer
  int backlog = 4096;               // connections the kernel queues before they are accepted
  std::size_t maxBodyBytes = 1 << 20;
  bool sharePort = false;           // SO_REUSEPORT: several instances on one port, asked for explicitly
  std::vector<std::string> allowedOrigins;  // web pages whose scripts may call (CORS); none by default
};

class HttpListener;

class ServiceServer {
 public:
  // log receives one line per request (nullptr: none), written a few times a second and on stop().
  ServiceServer(Routes main, Routes sync, ServerLimits limits, std::FILE* log);
  ~ServiceServer();
  ServiceServer(const ServiceServer&) = delete;
  ServiceServer& operator=(const ServiceServer&) = delete;

  // The web pages whose scripts may call (cross-origin); none unless set before start().
  void allowOrigins(std::vector<std::string> origins) { allowedOrigins_ = std::move(origins); }
  // Binds both listeners; throws std::runtime_error naming the address that cannot be used.
  void bind(const ListenAddress& main, const ListenAddress& sync);
  int mainPort() const;
  int syncPort() const;
  // Serves in background threads until stop() (or the destructor).
  void start();
  void stop();

 private:
  void logLine(const char* listener, const ServiceRequest& req, const Answer& answer);
  // Writes the lines gathered so far; a thread does it a few times a second, so no request
  // waits for the log's file.
  void flushLog();
  void writeLogEvery();

  std::FILE* log_;
  std::vector<std::string> allowedOrigins_;
  std::mutex logMutex_;
  std::condition_variable logWake_;
  std::string pendingLog_;
  bool stopping_ = false;
  std::thread logWriter_;
  std::unique_ptr<HttpListener> main_, sync_;
};

// The game's endpoints on each listener, and the online extras' on the main one.
Routes mainRoutes(GameService& game);
Routes extrasRoutes(ExtrasService& extras);
Routes syncRoutes(GameService& game);

}  // namespace service
