// plenwick-service: the game's own online service (see --help).
#include <algorithm>
#include <csignal>
#include <iostream>
#include <memory>
#include <pthread.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include "tools/service/admin.h"
#include "tools/service/extras_admin.h"
#include "tools/service/extras_service.h"
#include "tools/service/pg_store.h"
#include "tools/service/service_options.h"
#include "tools/service/sqlite_store.h"

namespace {

constexpr int maxPgConnections = 40;

std::unique_ptr<service::ServiceStore> openStore(const service::StoreChoice& choice, int connections) {
  // A SQLite file wins when both are given; connections matters to PostgreSQL alone.
  if (!choice.sqliteFile.empty()) return std::make_unique<service::SqliteStore>(choice.sqliteFile);
  return std::make_unique<service::PgStore>(choice.pgConninfo, connections);
}

std::unique_ptr<service::ExtrasStore> openExtrasStore(const service::StoreChoice& choice) {
  if (!choice.sqliteFile.empty()) return service::openSqliteExtras(choice.sqliteFile);
  return service::openPgExtras(choice.pgConninfo);
}

int serve(const service::ServeOptions& o) {
  // SQLite's count of its memory takes one mutex for every allocation of every thread
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  // SIGINT and SIGTERM are taken by sigwait below, never by a worker thread
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  // each open connection is a descriptor: take all the system allows
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  // The store's lanes and the event loops (for the calls that do not batch) share the
  // connections; PostgreSQL gives each a process: past 40 a call waits for one to come free.
  auto store = openStore(o.store, maxPgConnections);
  auto extrasStore = openExtrasStore(o.store);
  service::GameService game(*store, o.keys);
  service::ExtrasService extras(*extrasStore, o.keys);
  service::Routes main = service::mainRoutes(game);
  for (service::Route& r : service::extrasRoutes(extras)) main.push_back(std::move(r));
  service::ServiceServer server(std::move(main), service::syncRoutes(game), o.limits, stderr);
  server.bind(o.listen, o.syncListen);
  server.start();
  std::cout << "plenwick-service: main " << o.listen.host << ":" << server.mainPort() << " sync "
            << o.syncListen.host << ":" << server.syncPort() << std::endl;
  int signal = 0;
  sigwait(&stopSignals, &signal);
  server.stop();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  service::Options options;
  try {
    options = service::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << "plenwick-service: " << e.what() << "\n(see plenwick-service --help)\n";
    return 2;
  }
  if (options.help) {
    std::cout << service::usageText;
    return 0;
  }
  try {
    if (options.admin) {
      if (service::isExtrasCommand(options.adminOptions.command)) {
        auto extras = openExtrasStore(options.adminOptions.store);
        return service::runExtrasAdmin(*extras, options.adminOptions.command, std::cout, std::cerr);
      }
      auto store = openStore(options.adminOptions.store, 1);
      return service::runAdmin(*store, options.adminOptions.command, std::cout, std::cerr);
    }
    return serve(options.serve);
  } catch (const std::exception& e) {
    std::cerr << "plenwick-service: " << e.what() << "\n";
    return 1;
  }
}
