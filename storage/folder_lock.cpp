#include "storage/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <system_error>

namespace plenwick {
namespace {

// The locks this process holds, by folder, with how many stores share each.
struct Held {
  int fd = -1;
  int users = 0;
};

std::mutex& heldMutex() {
  static std::mutex m;
  return m;
}

std::map<std::filesystem::path, Held>& heldLocks() {
  static std::map<std::filesystem::path, Held> held;
  return held;
}

std::filesystem::path keyOf(const std::filesystem::path& folder) {
  std::error_code ec;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
  return ec ? folder : canonical;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) : folder_(keyOf(folder)) {
  std::lock_guard<std::mutex> guard(heldMutex());
  Held& held = heldLocks()[folder_];
  if (held.users > 0) {
    ++held.users;
    return;
  }
  const int fd = ::open((folder_ / kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    held = {fd, 1};
    return;
  }
  heldElsewhere_ = fd >= 0;  // a lock file that cannot even be made says nothing of other copies
  if (fd >= 0) ::close(fd);
  heldLocks().erase(folder_);
}

FolderLock::~FolderLock() {
  if (heldElsewhere_) return;
  std::lock_guard<std::mutex> guard(heldMutex());
  const auto it = heldLocks().find(folder_);
  if (it == heldLocks().end() || --it->second.users > 0) return;
  ::close(it->second.fd);  // lets the lock go
  heldLocks().erase(it);
}

}  // namespace plenwick
