// plenwick-service's three endpoints over any form body: the first byte picks the endpoint, the
// rest is the body. Every body gets an answer; none may crash the service or break its store.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "fuzz/scratch_folder.h"
#include "tools/service/endpoints.h"
#include "tools/service/sqlite_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One store for the run: what earlier bodies stored is what later ones meet, as in service.
  static service::SqliteStore store(plenwick::fuzz::scratchFolder() / "service.db");
  static service::GameService game(store, {"digestwordone", "digestwordtwo", "digestwordthree"});
  if (size == 0) return 0;
  const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: game.gateway(body); break;
    case 1: game.registry(body); break;
    default: game.sync(body); break;
  }
  return 0;
}
