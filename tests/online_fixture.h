#pragma once
// A real plenwick-service on free loopback ports over a fresh SQLite file, and the game binary
// started against it (or against any other host) in a documents folder that outlives one run,
// so a test can play the starts of one install one after another.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "storage/game_database.h"
#include "tests/control_session.h"

namespace plenwick::scenario {

namespace fs = std::filesystem;

// A folder of the test's own, removed when the test passed.
inline fs::path freshFolder(const std::string& what) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  static int made = 0;
  fs::path dir = fs::temp_directory_path() / ("plenwick-online-" + std::string(info->name()) + "-" + what + "-" +
                                              std::to_string(::getpid()) + "-" + std::to_string(++made));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

inline std::string runCommand(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

class ServiceProcess {
 public:
  // Over a fresh SQLite file, or over the store the options name ({"--pg", CONNINFO}).
  explicit ServiceProcess(std::vector<std::string> store = {}) : dir_(freshFolder("service")), store_(store) {
    if (store_.empty()) store_ = {"--db", (dir_ / "service.db").string()};
    const Child child = startChild({PLENWICK_SERVICE_BINARY, "--listen", "127.0.0.1:0", "--sync-listen", "127.0.0.1:0",
                                    store_[0], store_[1], "--settings", PLENWICK_BUILD_SETTINGS_FILE},
                                   {.pipeInput = false, .errorsFile = (dir_ / "service.log").string()});
    pid_ = child.pid;
    FILE* from = child.output;
    char line[256] = {};
    if (!std::fgets(line, sizeof line, from)) throw std::runtime_error("plenwick-service did not start");
    std::fclose(from);
    int mainPort = 0, syncPort = 0;
    if (std::sscanf(line, "plenwick-service: main 127.0.0.1:%d sync 127.0.0.1:%d", &mainPort, &syncPort) != 2)
      throw std::runtime_error(std::string("unexpected first line: ") + line);
    main_ = "http://127.0.0.1:" + std::to_string(mainPort);
    sync_ = "http://127.0.0.1:" + std::to_string(syncPort);
  }
  ~ServiceProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      kill(pid_, SIGCONT);  // a service a failed test left paused takes its SIGTERM only once it runs
      waitpid(pid_, nullptr, 0);
    }
    if (!::testing::Test::HasFailure()) fs::remove_all(dir_);
  }
  ServiceProcess(const ServiceProcess&) = delete;
  ServiceProcess& operator=(const ServiceProcess&) = delete;

  const std::string& mainUrl() const { return main_; }
  // Holds the service still (SIGSTOP) and lets it go on: its answers come late meanwhile.
  // A stop reaches a process's threads only as each next runs: on a loaded machine one of them
  // can still answer a request after kill() returns, so pause waits until every thread is held.
  void pause() const {
    kill(pid_, SIGSTOP);
    int status = 0;
    while (waitpid(pid_, &status, WUNTRACED) < 0 && errno == EINTR) {
    }
  }
  void resume() const { kill(pid_, SIGCONT); }
  const std::string& syncUrl() const { return sync_; }
  // The output of `plenwick-service admin <store> <command>`.
  std::string admin(const std::string& command) const {
    return runCommand(std::string(PLENWICK_SERVICE_BINARY) + " admin " + store_[0] + " '" + store_[1] + "' " + command +
                      " 2>&1");
  }

 private:
  fs::path dir_;
  std::vector<std::string> store_;
  pid_t pid_ = 0;
  std::string main_, sync_;
};

// One install of the game: its folders stay from run to run.
class Install {
 public:
  Install() : dir_(freshFolder("install")) { fs::create_directories(documents()); }
  ~Install() {
    if (!::testing::Test::HasFailure()) fs::remove_all(dir_);
  }
  fs::path documents() const { return dir_ / "docs"; }

  // Starts the game in this install against the hosts with the device options given.
  std::unique_ptr<ControlSession> start(const std::string& mainHost, const std::string& syncHost,
                                        std::vector<std::string> options) const {
    options.insert(options.end(), {"--service", mainHost, "--sync-service", syncHost});
    return std::make_unique<ControlSession>(documents().string(), options);
  }
  GameDatabase data() const { return GameDatabase(documents()); }
  nlohmann::json preferences() const {
    std::ifstream in(documents() / "preferences.json");
    return nlohmann::json::parse(in, nullptr, false);
  }
  void writePreferences(const nlohmann::json& prefs) const {
    std::ofstream(documents() / "preferences.json") << prefs.dump();
  }

 private:
  fs::path dir_;
};

// The requests of the dump, as (path, fields) with the fields as an object by name.
struct SeenRequest {
  std::string path, userAgent;
  nlohmann::json fields;
  std::string field(const std::string& name) const { return fields.value(name, std::string("<none>")); }
};

inline std::vector<SeenRequest> requestsOf(ControlSession& game) {
  std::vector<SeenRequest> seen;
  const nlohmann::json dump = game.dump();  // kept: the loop reads inside it
  for (const auto& r : dump["requests"]) {
    SeenRequest s{r.value("path", ""), r.value("userAgent", ""), nlohmann::json::object()};
    for (const auto& f : r["fields"]) s.fields[f[0].get<std::string>()] = f[1];
    seen.push_back(s);
  }
  return seen;
}

// What each request was about: the action of a form with one, else its path.
inline std::vector<std::string> actionsOf(const std::vector<SeenRequest>& seen) {
  std::vector<std::string> names;
  for (const auto& s : seen) names.push_back(s.fields.contains("action") ? s.field("action") : s.path);
  return names;
}

inline const SeenRequest* findAction(const std::vector<SeenRequest>& seen, const std::string& action) {
  for (const auto& s : seen)
    if (s.fields.value("action", "") == action) return &s;
  return nullptr;
}

}  // namespace plenwick::scenario
