#pragma once
// Keys, hosts and store identifiers fixed when the app is built (see cmake/BuildSettings.cmake).
#include <string>

namespace plenwick {

struct BuildSettings {
  std::string deviceIdKey;         // keys the local device identifier
  std::string networkDeviceIdKey;  // keys the identifier sent to the game service
  std::string requestDigestKey;    // keys the service request digest
  std::string mainHost;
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
