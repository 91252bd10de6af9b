#pragma once
// The install's registration with the maker's registry of installs, kept in the per-app
// preference store: `id` once the registry answered, `referer_received` once the store's
// install referrer was delivered (Android only). Each start moves one step on when it can.
#include <string>

#include "modules/online/service_request.h"

namespace eng {
class Preferences;
}

namespace plenwick::online {

inline constexpr const char* kRegistryPath = "/global_users_gateway.php";
inline constexpr const char* kRegistryAgent = "Reg User Network Agent/1.00";

// What the register request says about the install.
struct InstallFacts {
  std::string mainHost;
  std::string platform;       // android, ios, or another
  std::string appName;
  std::string did;            // the device id as the platform gives it (vendor id where there is one)
  std::string adid;           // the advertising id, "" where none
  std::string playerName;
  std::string country;        // the locale's country, "" where none
};

// 1 iOS, 2 Android, 3 any other platform.
int platformCode(const std::string& platform);

class InstallRegistration {
 public:
  InstallRegistration(eng::HttpClient* http, eng::Preferences& preferences, InstallFacts facts);
  void init();

 private:
  void registerUser();
  void getReferer();
  void sendReferer(const std::string& encodedReferer);

  eng::HttpClient* http_;
  eng::Preferences& preferences_;
  InstallFacts facts_;
};

}  // namespace plenwick::online
