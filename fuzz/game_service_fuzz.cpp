// The desktop's achievements and scores file over any bytes: after an achievement and a score
// the file is one JSON object that holds both.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "context/local_game_service.h"
#include "fuzz/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = plenwick::fuzz::freshFolder("gameservice") / "gameservice.json";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(size));
  {
    plenwick::LocalGameService service(file, "device");
    service.unlockAchievement("first_win");
    service.submitScore("best_time", 42);
  }
  std::ifstream in(file, std::ios::binary);
  const auto json = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
  if (!json.is_object() || !json["achievements"].is_array() || !json["scores"].is_array()) std::abort();
  bool found = false;
  for (const auto& a : json["achievements"]) found = found || a == "first_win";
  if (!found || json["scores"].empty() || json["scores"].back()["value"] != 42) std::abort();
  return 0;
}
