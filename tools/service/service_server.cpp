#include "tools/service/service_server.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

#include "tools/service/cors.h"
#include "tools/service/service_form.h"

namespace service {
namespace {

int bindTo(httplib::Server& server, const ListenAddress& where, const char* listener) {
  int port = where.port == 0 ? server.bind_to_any_port(where.host)
                             : (server.bind_to_port(where.host, where.port) ? where.port : -1);
  if (port <= 0) {
    throw std::runtime_error(std::string("cannot listen on ") + where.host + ":" + std::to_string(where.port) +
                             " (" + listener + "): the address is in use or not this machine's");
  }
  return port;
}

// Control characters would let a request forge log lines.
std::string forLog(std::string_view s) {
  std::string out(s.substr(0, 64));
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return out;
}

}  // namespace

ServiceServer::ServiceServer(GameService& service, int threads, std::FILE* log)
    : service_(service), threads_(threads < 1 ? 1 : threads), log_(log) {
  route(main_, "main");
  route(sync_, "sync");
}

ServiceServer::~ServiceServer() { stop(); }

void ServiceServer::route(httplib::Server& server, const char* listener) {
  server.new_task_queue = [this] { return new httplib::ThreadPool(static_cast<size_t>(threads_)); };
  auto answer = [](httplib::Response& res, const Answer& a) {
    res.status = a.status;
    res.set_content(a.body, "text/plain; charset=utf-8");
  };
  if (std::string(listener) == "main") {
    server.Post(gatewayPath, [this, answer](const httplib::Request& req, httplib::Response& res) {
      answer(res, service_.gateway(req.body));
    });
    server.Post(registryPath, [this, answer](const httplib::Request& req, httplib::Response& res) {
      answer(res, service_.registry(req.body));
    });
    // the app's reachability probe
    server.Get("/ping.txt", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("PONG", "text/plain");
    });
  } else {
    server.Post(syncPath, [this, answer](const httplib::Request& req, httplib::Response& res) {
      answer(res, service_.sync(req.body));
    });
  }
  // a browser's page of another origin: its preflight answered here, its answers marked
  server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    if (req.method != "OPTIONS") return httplib::Server::HandlerResponse::Unhandled;
    const HeaderList headers = corsHeaders(req.get_header_value("Origin"), allowedOrigins_, true);
    res.status = headers.empty() ? 403 : 204;
    for (const auto& [name, value] : headers) res.set_header(name, value);
    return httplib::Server::HandlerResponse::Handled;
  });
  server.set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    for (const auto& [name, value] : corsHeaders(req.get_header_value("Origin"), allowedOrigins_, false))
      res.set_header(name, value);
  });
  server.set_payload_max_length(1 << 20);
  // answers go out in two writes (head, body): without this each waits for a delayed ACK
  server.set_tcp_nodelay(true);
  // an idle kept-alive connection holds a worker: let it go soon
  server.set_keep_alive_timeout(1);
  server.set_logger([this, listener](const httplib::Request& req, const httplib::Response& res) {
    logLine(listener, req, res);
  });
}

void ServiceServer::logLine(const char* listener, const httplib::Request& req, const httplib::Response& res) {
  if (!log_) return;
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
  std::string action = forLog(FormFields(req.body).rawOr("action", "-"));
  std::string line = std::string(stamp) + " " + listener + " " + forLog(req.remote_addr) + " " + req.method +
                     " " + forLog(req.path) + " action=" + action + " status=" + std::to_string(res.status) +
                     " bytes=" + std::to_string(req.body.size()) + "\n";
  std::lock_guard lock(logMutex_);
  std::fputs(line.c_str(), log_);
  std::fflush(log_);
}

void ServiceServer::bind(const ListenAddress& main, const ListenAddress& sync) {
  mainPort_ = bindTo(main_, main, "main");
  syncPort_ = bindTo(sync_, sync, "sync");
}

void ServiceServer::start() {
  mainThread_ = std::thread([this] { main_.listen_after_bind(); });
  syncThread_ = std::thread([this] { sync_.listen_after_bind(); });
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while ((!main_.is_running() || !sync_.is_running()) && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void ServiceServer::stop() {
  main_.stop();
  sync_.stop();
  if (mainThread_.joinable()) mainThread_.join();
  if (syncThread_.joinable()) syncThread_.join();
}

}  // namespace service
