#include "tools/service/http_listener.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <map>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>

#include "tools/service/cors.h"

namespace service {
namespace {

using Clock = std::chrono::steady_clock;

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

// One open connection, watched by the deadline's sweeper.
struct Connection {
  int fd = -1;
  std::string address;
  std::atomic<std::int64_t> sinceMs{0};  // connected, or its last answer went out
  std::atomic<bool> handling{false};     // inside an endpoint: never cut
};

// The answers endpoints still owe: each resumes its suspended connection, and stop() waits for
// all of them, so none resumes a connection of a stopped daemon. Counted without a lock, which
// every request would take.
struct Replies {
  std::atomic<int> owed = 0;
  std::atomic<bool> closing = false;  // stop() waits: a request that comes now is refused at once
  std::mutex mutex;  // for stop() to wait on
  std::condition_variable settled;
};

// What one endpoint answered, waited for while its connection is suspended.
struct Outcome {
  std::mutex mutex;
  std::optional<Answer> answer;
  MHD_Connection* suspended = nullptr;  // set when the endpoint returned before answering
};

// One request while its body comes in, then while its endpoint works.
struct Pending {
  std::string body;
  bool tooLarge = false;
  ServiceRequest request;            // as the endpoint saw it, for the log and the answer's headers
  std::shared_ptr<Outcome> outcome;  // once the endpoint runs
};

// The endpoint's Reply: the first answer counts (an endpoint that failed after answering adds none).
Reply replyTo(std::shared_ptr<Outcome> outcome, std::shared_ptr<Replies> replies) {
  return [outcome = std::move(outcome), replies = std::move(replies)](Answer a) {
    MHD_Connection* suspended = nullptr;
    {
      std::lock_guard lock(outcome->mutex);
      if (outcome->answer) return;
      outcome->answer = std::move(a);
      suspended = outcome->suspended;
    }
    if (suspended) MHD_resume_connection(suspended);
    if (--replies->owed == 0) {
      std::lock_guard lock(replies->mutex);
      replies->settled.notify_all();
    }
  };
}

std::string addressOf(MHD_Connection* c) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (!info || !info->client_addr) return "-";
  char text[INET6_ADDRSTRLEN] = "-";
  const sockaddr* a = info->client_addr;
  if (a->sa_family == AF_INET) inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a)->sin_addr, text, sizeof text);
  if (a->sa_family == AF_INET6) inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr, text, sizeof text);
  return text;
}

// Every Content-Length header must say the same: two lengths are two readings of one request.
MHD_Result collectLength(void* cls, MHD_ValueKind, const char* key, const char* value) {
  auto* lengths = static_cast<std::set<std::string>*>(cls);
  if (strcasecmp(key, MHD_HTTP_HEADER_CONTENT_LENGTH) == 0) lengths->insert(value ? value : "");
  return MHD_YES;
}

// The query's arguments or the headers, into a map (header names in lower case).
MHD_Result collectValue(void* cls, MHD_ValueKind kind, const char* key, const char* value) {
  auto* values = static_cast<std::map<std::string, std::string>*>(cls);
  std::string name = key ? key : "";
  if (kind == MHD_HEADER_KIND)
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  values->emplace(std::move(name), value ? value : "");
  return MHD_YES;
}

MHD_Result send(MHD_Connection* c, const Answer& a, const HeaderList& extra) {
  MHD_Response* r = MHD_create_response_from_buffer(a.body.size(), const_cast<char*>(a.body.data()),
                                                    MHD_RESPMEM_MUST_COPY);
  MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, a.contentType.c_str());
  for (const auto& [name, value] : extra) MHD_add_response_header(r, name.c_str(), value.c_str());
  MHD_Result queued = MHD_queue_response(c, static_cast<unsigned>(a.status), r);
  MHD_destroy_response(r);
  return queued;
}

}  // namespace

struct HttpListener::State {
  Routes routes;
  ServerLimits limits;
  RequestLogger log;
  std::string name;
  int fd = -1;
  MHD_Daemon* daemon = nullptr;
  std::mutex mutex;  // guards open; a connection is removed under it before its socket closes
  std::set<Connection*> open;
  std::condition_variable stopping;
  bool stop = false;
  std::thread sweeper;
  std::shared_ptr<Replies> replies = std::make_shared<Replies>();

  void route(const ServiceRequest& req, const Reply& reply) const {
    bool pathKnown = false;
    for (const Route& r : routes) {
      // a path ending in "/" takes every path below it (a folder of files)
      if (r.path.ends_with('/') ? !req.path.starts_with(r.path) || req.path.size() == r.path.size() : r.path != req.path)
        continue;
      pathKnown = true;
      if (r.method == req.method) return r.endpoint(req, reply);
    }
    reply(pathKnown ? Answer{405, "error", "method not allowed here"} : Answer{404, "error", "no such path"});
  }

  MHD_Result access(MHD_Connection* c, const char* url, const char* method, const char* data, size_t* size,
                    void** pending) {
    auto* p = static_cast<Pending*>(*pending);
    const char* origin = MHD_lookup_connection_value(c, MHD_HEADER_KIND, "Origin");
    ServiceRequest req{method, url, "", addressOf(c), origin ? origin : ""};
    if (!p) {  // the head is in
      std::set<std::string> lengths;
      MHD_get_connection_values(c, MHD_HEADER_KIND, collectLength, &lengths);
      if (lengths.size() > 1) return answer(c, req, {400, "error", "two different Content-Length headers"});
      *pending = new Pending;
      return MHD_YES;
    }
    if (*size > 0) {
      if (p->body.size() + *size > limits.maxBodyBytes) p->tooLarge = true;
      else p->body.append(data, *size);
      *size = 0;
      return MHD_YES;
    }
    if (p->tooLarge) {
      return answer(c, req, {413, "error", "body longer than " + std::to_string(limits.maxBodyBytes) + " bytes"});
    }
    if (p->outcome) return sendOutcome(c, *p);  // resumed: the endpoint has answered
    req.body = std::move(p->body);
    MHD_get_connection_values(c, MHD_GET_ARGUMENT_KIND, collectValue, &req.query);
    MHD_get_connection_values(c, MHD_HEADER_KIND, collectValue, &req.headers);
    p->request = std::move(req);
    return runEndpoint(c, *p);
  }

  // Hands the whole request to its endpoint; the answer goes out now, or when the endpoint gives it.
  MHD_Result runEndpoint(MHD_Connection* c, Pending& p) {
    if (Connection* conn = connectionOf(c)) conn->handling = true;
    p.outcome = std::make_shared<Outcome>();
    ++replies->owed;
    Reply reply = replyTo(p.outcome, replies);
    try {
      if (replies->closing) reply({503, "error", "the service is stopping"});
      else if (p.request.method == "OPTIONS") reply(preflight(p.request));
      else route(p.request, reply);
    } catch (const std::exception& e) {
      reply({500, "error", e.what()});
    }
    std::unique_lock lock(p.outcome->mutex);
    if (p.outcome->answer) {
      lock.unlock();
      return sendOutcome(c, p);
    }
    // the answer comes from another thread: the loop serves other connections meanwhile
    MHD_suspend_connection(c);
    p.outcome->suspended = c;
    return MHD_YES;
  }

  static Connection* connectionOf(MHD_Connection* c) {
    return static_cast<Connection*>(MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT)->socket_context);
  }

  // Sends the endpoint's answer, given at once or later; the connection's deadline starts again.
  MHD_Result sendOutcome(MHD_Connection* c, Pending& p) {
    Answer a;
    {
      std::lock_guard lock(p.outcome->mutex);
      a = std::move(*p.outcome->answer);
    }
    MHD_Result queued = answer(c, p.request, a);
    if (Connection* conn = connectionOf(c)) {
      conn->sinceMs = nowMs();
      conn->handling = false;
    }
    return queued;
  }

  // A browser's question before a cross-origin request: yes for an allowed page, else no.
  Answer preflight(const ServiceRequest& req) const {
    if (corsHeaders(req.origin, limits.allowedOrigins, true).empty()) return {403, "", "origin not allowed"};
    return {204, "", ""};
  }

  MHD_Result answer(MHD_Connection* c, const ServiceRequest& req, const Answer& a) {
    if (log) log(req, a);
    return send(c, a, corsHeaders(req.origin, limits.allowedOrigins, req.method == "OPTIONS"));
  }

  void connectionEvent(MHD_Connection* c, void** context, MHD_ConnectionNotificationCode what) {
    std::lock_guard lock(mutex);
    if (what == MHD_CONNECTION_NOTIFY_STARTED) {
      auto* conn = new Connection;
      conn->fd = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd;
      conn->address = addressOf(c);
      conn->sinceMs = nowMs();
      open.insert(conn);
      *context = conn;
    } else if (auto* conn = static_cast<Connection*>(*context)) {
      open.erase(conn);
      delete conn;
      *context = nullptr;
    }
  }

  // Cuts each connection that has not sent a whole request within the deadline: a client that
  // dribbles its head a line at a time keeps a connection "active" for ever otherwise.
  void sweep() {
    std::unique_lock lock(mutex);
    while (!stopping.wait_for(lock, std::chrono::milliseconds(250), [this] { return stop; })) {
      std::int64_t limit = nowMs() - static_cast<std::int64_t>(limits.requestSeconds) * 1000;
      for (Connection* conn : open) {
        if (conn->handling || conn->sinceMs > limit) continue;
        conn->sinceMs = nowMs();  // cut once; the event loop closes it
        shutdown(conn->fd, SHUT_RDWR);
        if (log) {
          log({"-", "-", "", conn->address},
              {408, "", "no whole request within " + std::to_string(limits.requestSeconds) + " s; cut"});
        }
      }
    }
  }
};

namespace {

MHD_Result onAccess(void* cls, MHD_Connection* c, const char* url, const char* method, const char*,
                    const char* data, size_t* size, void** pending) {
  return static_cast<HttpListener::State*>(cls)->access(c, url, method, data, size, pending);
}

void onCompleted(void*, MHD_Connection*, void** pending, MHD_RequestTerminationCode) {
  delete static_cast<Pending*>(*pending);
  *pending = nullptr;
}

void onConnection(void* cls, MHD_Connection* c, void** context, MHD_ConnectionNotificationCode what) {
  static_cast<HttpListener::State*>(cls)->connectionEvent(c, context, what);
}

// A listening socket on the address; SO_REUSEPORT only when sharing was asked for, so a second
// instance on a port in use fails here instead of taking half of its connections.
int listenOn(const ListenAddress& where, const ServerLimits& limits, const std::string& name) {
  std::string why = "the address is in use or not this machine's";
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* found = nullptr;
  int fd = -1;
  if (getaddrinfo(where.host.c_str(), std::to_string(where.port).c_str(), &hints, &found) == 0 && found) {
    fd = socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, 0);
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (limits.sharePort) setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one);
    if (fd >= 0 && (::bind(fd, found->ai_addr, found->ai_addrlen) != 0 || listen(fd, limits.backlog) != 0)) {
      close(fd);
      fd = -1;
    }
    freeaddrinfo(found);
  } else {
    why = "the host is unknown";
  }
  if (fd < 0) {
    throw std::runtime_error("cannot listen on " + where.host + ":" + std::to_string(where.port) + " (" + name +
                             "): " + why);
  }
  return fd;
}

int portOf(int fd) {
  sockaddr_storage a{};
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&a)->sin6_port);
  return ntohs(reinterpret_cast<sockaddr_in*>(&a)->sin_port);
}

}  // namespace

HttpListener::HttpListener(Routes routes, const ServerLimits& limits, RequestLogger log)
    : state_(std::make_unique<State>()) {
  state_->routes = std::move(routes);
  state_->limits = limits;
  state_->log = std::move(log);
}

HttpListener::~HttpListener() {
  stop();
  if (state_->fd >= 0 && !state_->daemon) close(state_->fd);
}

int HttpListener::bind(const ListenAddress& where, const std::string& name) {
  state_->name = name;
  state_->fd = listenOn(where, state_->limits, name);
  port_ = portOf(state_->fd);
  return port_;
}

void HttpListener::start() {
  State& s = *state_;
  const ServerLimits& l = s.limits;
  s.daemon = MHD_start_daemon(
      MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_TURBO | MHD_ALLOW_SUSPEND_RESUME, 0, nullptr, nullptr, &onAccess, &s,
      MHD_OPTION_LISTEN_SOCKET, s.fd, MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(l.threads),
      MHD_OPTION_CONNECTION_LIMIT, l.connections, MHD_OPTION_PER_IP_CONNECTION_LIMIT, l.perAddress,
      MHD_OPTION_CONNECTION_TIMEOUT, l.requestSeconds, MHD_OPTION_NOTIFY_COMPLETED, &onCompleted, nullptr,
      MHD_OPTION_NOTIFY_CONNECTION, &onConnection, &s, MHD_OPTION_END);
  if (!s.daemon) throw std::runtime_error("cannot serve the " + s.name + " listener");
  s.stop = false;
  s.replies->closing = false;
  s.sweeper = std::thread([&s] { s.sweep(); });
}

void HttpListener::stop() {
  State& s = *state_;
  {
    std::lock_guard lock(s.mutex);
    s.stop = true;
  }
  s.stopping.notify_all();
  if (s.sweeper.joinable()) s.sweeper.join();
  {
    // the answers still owed resume their connections first (every store call answers)
    s.replies->closing = true;
    std::unique_lock lock(s.replies->mutex);
    s.replies->settled.wait(lock, [&s] { return s.replies->owed == 0; });
  }
  if (s.daemon) {
    MHD_stop_daemon(s.daemon);  // closes the listening socket too
    s.daemon = nullptr;
    s.fd = -1;
  }
}

}  // namespace service
