/*
 * Keeps one process-wide list of failures behind a mutex. Each public function takes the lock for
 * its whole body, so readers get a consistent copy.
 */
#include "base/failure_log.h"

#include <deque>
#include <iostream>
#include <mutex>
#include <set>

namespace plenwick {

namespace {

constexpr std::size_t kKept = 200;

struct Log {
  std::mutex mutex;  // a worker thread (the network, a background check) may fail too
  std::deque<FailureEntry> entries;
  std::set<std::string> saidOnce;
};

Log& theLog() {
  static Log log;
  return log;
}

// The caller must already hold log.mutex; locking it again here would deadlock.
void append(Log& log, const std::string& where, const std::string& why) {
  std::cerr << "plenwick: " << where << ": " << why << "\n";
  log.entries.push_back({where, why});
  // The 201st entry pushes out the oldest.
  if (log.entries.size() > kKept) log.entries.pop_front();
}

}  // namespace

void logFailure(const std::string& where, const std::string& why) {
  Log& log = theLog();
  std::lock_guard<std::mutex> lock(log.mutex);
  append(log, where, why);
}

void logFailureOnce(const std::string& where, const std::string& why) {
  Log& log = theLog();
  std::lock_guard<std::mutex> lock(log.mutex);
  // Only `where` is the key, so a second failure there is dropped even with a different `why`.
  if (log.saidOnce.insert(where).second) append(log, where, why);
}

std::vector<FailureEntry> loggedFailures() {
  Log& log = theLog();
  std::lock_guard<std::mutex> lock(log.mutex);
  return {log.entries.begin(), log.entries.end()};
}

void clearFailureLog() {
  Log& log = theLog();
  std::lock_guard<std::mutex> lock(log.mutex);
  log.entries.clear();
  log.saidOnce.clear();
}

}  // namespace plenwick
