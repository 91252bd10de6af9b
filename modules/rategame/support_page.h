#pragma once
// The makers' support page: its address, and what a web view showing it does before each
// navigation (a "closewindow" address closes the view instead of loading).
#include <string>

namespace plenwick::rategame {

struct SupportQuery {
  std::string lang;      // the window language
  std::string game;      // "zarnith" from the menu, "plenwick" from the settings screen
  std::string deviceId;  // device_id on Android, device_id_network elsewhere
  std::string version;   // the app's version text
};

// host + "/support/index.php?lang=..&game=..&device_id=..&version=..", values percent-encoded.
std::string supportPageUrl(const std::string& host, const SupportQuery& query);

enum class Navigation { load, close };
Navigation supportNavigation(const std::string& url);

}  // namespace plenwick::rategame
