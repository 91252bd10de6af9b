// plenwick-settings: reads or writes settings in a documents folder, so a maintainer can set up
// a table, a design or a layout before a headless run.
//   plenwick-settings DOCUMENTS KEY          prints the value as stored (nothing when it has none)
//   plenwick-settings DOCUMENTS KEY=VALUE..  stores each value (digits store an integer)
// It writes only the values it is given: the game's own first start fills in the rest, in the
// language of the device it starts on. A wrong argument stops it before anything is stored.
#include <iostream>
#include <string>
#include <vector>

#include "storage/settings_store.h"
#include "tools/settings/settings_args.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: plenwick-settings DOCUMENTS KEY | KEY=VALUE...\n";
    return 2;
  }
  const auto parsed = plenwick::settings_tool::parseArguments(std::vector<std::string>(argv + 2, argv + argc));
  if (!parsed.ok()) {
    std::cerr << "plenwick-settings: " << parsed.error() << "; nothing was stored\n";
    return 2;
  }
  try {
    // an empty catalogue: no first-start defaults are written
    plenwick::SettingsStore store(argv[1], "English", plenwick::SettingsCatalogue{});
    for (const auto& a : parsed.value()) {
      if (a.value) {
        store.set(a.key, *a.value);
        continue;
      }
      // as stored: the empty text prints an empty line (the game reads it as 0)
      const std::optional<plenwick::SettingValue> v = store.storedValue(a.key);
      if (!v) std::cerr << "plenwick-settings: " << a.key.text() << " has no value\n";
      else if (plenwick::isInt(*v)) std::cout << plenwick::asInt(*v) << "\n";
      else std::cout << plenwick::asText(*v) << "\n";
    }
  } catch (const std::exception& e) {
    std::cerr << "plenwick-settings: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
