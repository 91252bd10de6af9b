// plenwick-settings: reads or writes settings in a documents folder, so a maintainer can set up
// a table, a design or a layout before a headless run.
//   plenwick-settings DOCUMENTS KEY          prints the value
//   plenwick-settings DOCUMENTS KEY=VALUE..  stores each value (digits store an integer)
#include <cstdio>
#include <iostream>
#include <string>

#include "storage/settings_store.h"

namespace {

bool isInteger(const std::string& s) {
  if (s.empty()) return false;
  std::size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: plenwick-settings DOCUMENTS KEY | KEY=VALUE...\n";
    return 2;
  }
  try {
    plenwick::SettingsStore store(argv[1], "English");
    for (int i = 2; i < argc; ++i) {
      std::string arg = argv[i];
      std::size_t eq = arg.find('=');
      if (eq == std::string::npos) {
        plenwick::SettingValue v = store.get(arg);
        if (plenwick::isInt(v)) std::cout << plenwick::asInt(v) << "\n";
        else std::cout << plenwick::asText(v) << "\n";
        continue;
      }
      std::string key = arg.substr(0, eq), value = arg.substr(eq + 1);
      if (isInteger(value)) store.set(key, plenwick::SettingValue(static_cast<std::int64_t>(std::stoll(value))));
      else store.set(key, plenwick::SettingValue(value));
    }
  } catch (const std::exception& e) {
    std::cerr << "plenwick-settings: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
