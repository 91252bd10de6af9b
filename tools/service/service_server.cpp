/*
 * Ties the services to two HTTP listeners through route tables and logs their requests with the
 * answers. The listeners' callbacks append lines to a buffer under a mutex, and a writer thread
 * puts the buffer out about every 200 ms, so a request does not wait for the log file. stop ends
 * the listeners before the writer and flushes once more, so that the last lines are written too.
 */
#include "tools/service/service_server.h"

#include <chrono>
#include <ctime>

#include "tools/service/http_listener.h"
#include "tools/service/service_form.h"

namespace service {
namespace {

// Control characters would let a request forge log lines.
std::string forLog(std::string_view s, std::size_t max = 64) {
  std::string out(s.substr(0, max));
  for (char& c : out) {
    // The cast matters: where char is signed, UTF-8 bytes from 0x80 up would count as below 0x20
    // and turn into a question mark.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return out;
}

}  // namespace

// Adapts a handler that has its answer when it returns. gateway, registry and sync are handed the
// Reply itself, so they can answer later.
Endpoint atOnce(std::function<Answer(const ServiceRequest&)> answer) {
  return [answer = std::move(answer)](const ServiceRequest& r, const Reply& reply) { reply(answer(r)); };
}

// The handlers keep a reference to game, which has to outlive the listeners that hold these
// routes; the same goes for the services of the other two tables.
Routes mainRoutes(GameService& game) {
  return {
      {"POST", gatewayPath, [&game](const ServiceRequest& r, Reply reply) { game.gateway(r.body, std::move(reply)); }},
      {"POST", registryPath, [&game](const ServiceRequest& r, Reply reply) { game.registry(r.body, std::move(reply)); }},
      // the app's reachability probe
      {"GET", "/ping.txt", atOnce([](const ServiceRequest&) { return Answer{200, "PONG", ""}; })},
  };
}

Routes extrasRoutes(ExtrasService& extras) {
  return {
      {"POST", redeemPath, atOnce([&extras](const ServiceRequest& r) { return extras.redeemGateway(r.body); })},
      {"GET", supportPath, atOnce([&extras](const ServiceRequest& r) { return extras.supportPage(r.query); })},
      {"POST", gameListPath, atOnce([&extras](const ServiceRequest& r) { return extras.gameList(r.body); })},
      {"GET", gameIconsPath, atOnce([&extras](const ServiceRequest& r) { return extras.gameIcon(r.path); })},
      {"POST", errorGatewayPath, atOnce([&extras](const ServiceRequest& r) { return extras.errorGateway(r.body); })},
      {"POST", errorUploadPath, atOnce([&extras](const ServiceRequest& r) { return extras.errorUpload(r.body, r.headers); })},
      {"POST", announcementsPath, atOnce([&extras](const ServiceRequest& r) { return extras.announcements(r.body); })},
      {"GET", announcementPicturesPath,
       atOnce([&extras](const ServiceRequest& r) { return extras.announcementPicture(r.path); })},
  };
}

Routes syncRoutes(GameService& game) {
  return {{"POST", syncPath, [&game](const ServiceRequest& r, Reply reply) { game.sync(r.body, std::move(reply)); }}};
}

ServiceServer::ServiceServer(Routes main, Routes sync, ServerLimits limits, std::FILE* log)
    : log_(log),
      main_(std::make_unique<HttpListener>(std::move(main), limits,
                                           [this](const ServiceRequest& q, const Answer& a) { logLine("main", q, a); })),
      sync_(std::make_unique<HttpListener>(std::move(sync), limits,
                                           [this](const ServiceRequest& q, const Answer& a) { logLine("sync", q, a); })) {}

ServiceServer::~ServiceServer() { stop(); }

void ServiceServer::flushLog() {
  std::string lines;
  {
    // Just the swap is under the lock, so threads that add lines are not held up by the file
    // write.
    std::lock_guard lock(logMutex_);
    lines.swap(pendingLog_);
  }
  if (lines.empty() || !log_) return;
  std::fwrite(lines.data(), 1, lines.size(), log_);
  std::fflush(log_);
}

void ServiceServer::writeLogEvery() {
  std::unique_lock lock(logMutex_);
  // wait_for gives false on a timeout, which means it is time to flush, and true once stopping_ is
  // set. flushLog takes logMutex_ itself, so the lock is let go around the call.
  while (!logWake_.wait_for(lock, std::chrono::milliseconds(200), [this] { return stopping_; })) {
    lock.unlock();
    flushLog();
    lock.lock();
  }
}

void ServiceServer::bind(const ListenAddress& main, const ListenAddress& sync) {
  main_->bind(main, "main");
  sync_->bind(sync, "sync");
}

int ServiceServer::mainPort() const { return main_->port(); }
int ServiceServer::syncPort() const { return sync_->port(); }

void ServiceServer::start() {
  // Left true from an earlier stop, this would end the new writer at once.
  stopping_ = false;
  if (log_) logWriter_ = std::thread([this] { writeLogEvery(); });
  main_->start();
  sync_->start();
}

void ServiceServer::stop() {
  main_->stop();
  sync_->stop();
  {
    // Setting the flag under the lock keeps the writer from missing the wake between its test and
    // its wait.
    std::lock_guard lock(logMutex_);
    stopping_ = true;
  }
  logWake_.notify_all();
  // There is no thread to join without a log, or when the destructor follows an earlier stop.
  if (logWriter_.joinable()) logWriter_.join();
  flushLog();
}

void ServiceServer::logLine(const char* listener, const ServiceRequest& req, const Answer& answer) {
  if (!log_) return;
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::tm utc{};
  // gmtime_r fills the local tm, so threads that log at the same time share no buffer. The stamp
  // takes 20 characters and its end mark, within the 32.
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", gmtime_r(&now, &utc));
  std::string action = forLog(FormFields(req.body).rawOr("action", "-"));
  std::string line = std::string(stamp) + " " + listener + " " + forLog(req.clientAddress) + " " +
                     forLog(req.method) + " " + forLog(req.path) + " action=" + action +
                     " status=" + std::to_string(answer.status) + " bytes=" + std::to_string(req.body.size());
  // The reason may run to 300 bytes where the other fields are cut at 64, and a dash stands for a
  // missing one.
  if (answer.status >= 400) line += " reason=" + forLog(answer.reason.empty() ? "-" : answer.reason, 300);
  line += "\n";
  std::lock_guard lock(logMutex_);
  pendingLog_ += line;
}

}  // namespace service
