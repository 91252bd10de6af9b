#pragma once
// Keys, hosts and store identifiers fixed when the app is built (see cmake/BuildSettings.cmake).
#include <string>

namespace plenwick {

struct BuildSettings {
  std::string deviceIdKey;         // keys the local device identifier
  std::string networkDeviceIdKey;  // keys the identifier sent to the game service (K2)
  // the request digest's words (P1, P2, P3), which the game service holds too
  std::string digestP1, digestP2, digestP3;
  std::string mainHost;  // the game service's main host and its sync host, as URLs without a path
  std::string syncHost;
  std::string storeId;
  // the maker's pages that the main menu opens in the browser
  std::string twitterPage;
  std::string facebookPage;
  std::string vkPage;
  std::string makerSite;
};

const BuildSettings& buildSettings();

}  // namespace plenwick
