#pragma once
// The one log of every failure the app meets and plays on after: a file that cannot be opened,
// a value that cannot be read, a request that failed. Each entry says where (a file, a key, a
// host) and why. Entries go to stderr as they come and are kept (the newest few hundred) so
// that a headless run's dump can show them. One process, one log; every layer may write to it.
#include <cstddef>
#include <string>
#include <vector>

namespace plenwick {

struct FailureEntry {
  std::string where;
  std::string why;
};

// Logs the failure.
void logFailure(const std::string& where, const std::string& why);
// Logs it only the first time this `where` fails in this run (a store that cannot be written
// says so once, not at every move).
void logFailureOnce(const std::string& where, const std::string& why);
// The entries kept, oldest first.
std::vector<FailureEntry> loggedFailures();
// Tests start from an empty log.
void clearFailureLog();

}  // namespace plenwick
