#pragma once
// The app's online side as start-up runs it: install registration, the player identity with its
// notification plan, and the collection sync after the platform game-service login.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {
class Preferences;
}

namespace plenwick {

struct AppContext;
namespace online {
class PlayerIdentity;
class InstallRegistration;
class CollectionSync;
}  // namespace online

// What one run's command line changes: the hosts, and a push token for a device that has one.
struct OnlineOptions {
  std::optional<std::string> serviceHost, syncHost;
  std::optional<std::string> pushToken;
  std::optional<std::string> gamePlayer;  // the platform game service's player, over the local one
};

class OnlineModules {
 public:
  OnlineModules(AppContext& app, eng::Preferences& preferences, const OnlineOptions& options);
  ~OnlineModules();

  // Install registration (the statistics module's init).
  void registerInstall();
  // getNewID or checkUser, at once.
  void startIdentity();
  // The notification plan 5000 ms after start-up began.
  void scheduleNotificationPlan();
  // After a login stored the platform player id.
  void syncCollection(const std::string& gcid);
  // updatePushToken, for the notification-permission window.
  void updatePushToken();
  // Whether a synced collection is still being written.
  bool busy() const;

 private:
  AppContext& app_;
  std::unique_ptr<online::InstallRegistration> registration_;
  std::unique_ptr<online::PlayerIdentity> identity_;
  std::unique_ptr<online::CollectionSync> sync_;
};

}  // namespace plenwick
