#pragma once
// One copy of the game per documents folder: the first process to open a store there holds a
// lock on the folder's "instance.lock" for as long as any of its stores is open. A second copy
// (another window on the same folder) finds it held, reads the stores and saves nothing, so it
// can never overwrite the first one's saved game with its own.
#include <filesystem>

namespace plenwick {

class FolderLock {
 public:
  static constexpr const char* kFileName = "instance.lock";

  // Takes (or shares, within this process) the folder's lock.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Whether another process holds the lock. A folder where the lock file cannot be made (a
  // read-only folder) is nobody's: its stores cannot be written anyway.
  bool heldElsewhere() const { return heldElsewhere_; }

 private:
  std::filesystem::path folder_;
  bool heldElsewhere_ = false;
};

}  // namespace plenwick
