// The settings store and the game database over any file: the bytes become settings.db and
// data.db, and each store opens them (moving them aside when they are not its database), reads
// every kind of value and writes one, which must read back.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/store_exercise.h"

namespace fs = std::filesystem;
using namespace plenwick;

namespace {

// In memory-backed /dev/shm where there is one: the stores sync every write, and a disk's
// syncs would slow fuzzing a hundredfold.
const fs::path& folder() {
  static const fs::path made = [] {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "plenwick-fuzz-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  return made;
}


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path docs = folder() / "docs";
  std::error_code ec;
  fs::remove_all(docs, ec);
  fs::create_directories(docs);
  for (const char* name : {"settings.db", "data.db"}) {
    std::ofstream(docs / name, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(size));
  }
  plenwick::fuzz::exerciseStores(docs);
  return 0;
}
