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
};

const BuildSettings& buildSettings();

}  // namespace plenwick
