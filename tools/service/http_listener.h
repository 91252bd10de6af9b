#pragma once
// One listening port served by libmicrohttpd's event loops (epoll, a pool of threads). Each
// request is handed whole to a function once its body is in; requests that break the limits
// are answered or cut here and never reach it.
#include <functional>
#include <memory>
#include <string>

#include "tools/service/service_server.h"

namespace service {

// A request's outcome, for the log: the answer given (status 0 when the connection was cut).
using RequestLogger = std::function<void(const ServiceRequest&, const Answer&)>;

class HttpListener {
 public:
  HttpListener(Routes routes, const ServerLimits& limits, RequestLogger log);
  ~HttpListener();
  HttpListener(const HttpListener&) = delete;
  HttpListener& operator=(const HttpListener&) = delete;

  // Binds and listens; throws std::runtime_error naming the address. Returns the port.
  int bind(const ListenAddress& where, const std::string& name);
  void start();
  void stop();
  int port() const { return port_; }

  struct State;  // the daemon, open connections and the deadline's sweeper (opaque)

 private:
  std::unique_ptr<State> state_;
  int port_ = 0;
};

}  // namespace service
