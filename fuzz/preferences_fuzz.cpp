// The preference file over any bytes: it reads as some values or none, and a change made after
// reading it is written and read back whole.
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/data/preferences.h"
#include "fuzz/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto folder = plenwick::fuzz::freshFolder("preferences");
  const auto file = folder / "preferences.json";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(size));
  eng::Preferences prefs(file);
  prefs.has("id");
  prefs.get("device_identifier");
  if (!prefs.set("id", eng::PrefValue{"12345"})) std::abort();
  if (eng::Preferences(file).get("id") != eng::PrefValue{"12345"}) std::abort();
  return 0;
}
