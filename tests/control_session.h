#pragma once
// Drives the real game binary headless through --control: one command out, one JSON answer back.
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/common/child_process.h"

namespace plenwick::scenario {

class ControlSession {
 public:
  ControlSession(const std::string& documents, const std::vector<std::string>& options) {
    std::vector<std::string> args = {PLENWICK_BINARY, "--headless", "--control", "-", "--documents", documents,
                                     "--caches", documents + "/../caches", "--temp", documents + "/../tmp"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<std::string> env = {"TZ=UTC"};
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("TZ=", 0) != 0) env.push_back(*e);
    const Child child = startChild(std::move(args), {.environment = std::move(env)});
    pid_ = child.pid;
    to_ = child.input;
    from_ = child.output;
  }
  ~ControlSession() { finish(); }

  // Says quit (unless told not to), closes the input and waits for the game to end; returns
  // its wait status.
  int finish(bool sayQuit = true) {
    if (to_) {
      if (sayQuit) std::fputs("quit\n", to_);
      std::fclose(to_);
      to_ = nullptr;
    }
    if (from_) {
      while (std::fgetc(from_) != EOF) {  // its last answers are read to the end, so it never writes into a closed pipe
      }
      std::fclose(from_);
      from_ = nullptr;
    }
    if (pid_ > 0) waitpid(pid_, &status_, 0), pid_ = 0;
    return status_;
  }
  ControlSession(const ControlSession&) = delete;
  ControlSession& operator=(const ControlSession&) = delete;

  // Sends one command and returns its answer; a failed command throws with its error.
  nlohmann::json send(const std::string& command) {
    auto answer = ask(command);
    if (!answer.value("ok", false)) throw std::runtime_error(command + ": " + answer.value("error", "?"));
    return answer;
  }
  // Sends one command and returns its answer as it is, failed or not.
  nlohmann::json ask(const std::string& command) {
    post(command);
    return nextAnswer(command);
  }
  // Sends a command without waiting for its answer.
  void post(const std::string& command) {
    const std::string line = command + "\n";  // written whole: a command may hold a NUL byte
    std::fwrite(line.data(), 1, line.size(), to_);
    std::fflush(to_);
  }
  nlohmann::json nextAnswer(const std::string& command = "") {
    std::string line;
    int c;
    while ((c = std::fgetc(from_)) != EOF && c != '\n') line += static_cast<char>(c);
    if (line.empty()) throw std::runtime_error("the game did not answer '" + command + "'");
    return nlohmann::json::parse(line);
  }
  void signal(int signal) { kill(pid_, signal); }
  // Waits up to `seconds` for the game to end without reading its output (so that a write of
  // its answers stays blocked); true when it ended, its status then kept for finish().
  bool endsWithoutReading(int seconds) {
    for (int tenths = 0; tenths < seconds * 10; ++tenths) {
      if (waitpid(pid_, &status_, WNOHANG) == pid_) {
        pid_ = 0;
        return true;
      }
      usleep(100000);
    }
    return false;
  }
  nlohmann::json dump() { return send("dump")["dump"]; }
  nlohmann::json table() { return dump()["table"]; }
  void wait(double ms) { send("wait " + std::to_string(ms)); }

 private:
  pid_t pid_ = 0;
  int status_ = 0;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

}  // namespace plenwick::scenario
