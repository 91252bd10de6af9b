#pragma once
// A folder of the fuzz target's own for the files it makes, in memory-backed /dev/shm where there
// is one (the stores sync their writes; a disk's syncs would slow fuzzing a hundredfold).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace plenwick::fuzz {

inline const std::filesystem::path& scratchFolder() {
  static const std::filesystem::path made = [] {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string pattern = (base / "plenwick-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  return made;
}

// An empty folder inside it, made afresh for each input.
inline std::filesystem::path freshFolder(const std::string& name) {
  const std::filesystem::path folder = scratchFolder() / name;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace plenwick::fuzz
