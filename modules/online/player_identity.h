#pragma once
// The player's account with the game service, run once per start: a new id, or the stored one
// confirmed; the player's country and platform; the push token; the plan of reminder
// notifications. Every request is sent at most once per run and never retried: a failed one
// leaves everything stored as it was, and the next start tries again.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "modules/online/request_digest.h"
#include "modules/online/service_request.h"

namespace plenwick {
class GameDatabase;
}

namespace plenwick::online {

inline constexpr const char* kGatewayPath = "/solitaire/gateway.php";
inline constexpr const char* kGatewayAgent = "Solitaire Network Agent/1.00";

// What the requests say about this device and this app.
struct IdentityFacts {
  std::string mainHost;
  std::string deviceIdNetwork;
  std::string appID;
  std::string playerName;
  std::string countryLang;   // the translation's country, sent after a new id
  int system = 1;            // 2 on Android, 1 elsewhere
  DigestWords digest;
};

// The push service's token for this device; nothing where no push service is loaded.
using PushTokenSource = std::function<std::optional<std::string>()>;

class PlayerIdentity {
 public:
  // userID is the app's global, kept equal to the stored user_id.
  PlayerIdentity(eng::HttpClient* http, GameDatabase& db, std::int64_t& userID, IdentityFacts facts,
                 PushTokenSource pushToken);

  // getNewID when there is no id, else checkUser.
  void start();
  // addMultipleUserNotifications, once per run, when the player has an id by then.
  void sendNotificationPlan();
  // Stores a usable push token in pushID and, when the player has an id, sends it.
  void updatePushToken();

 private:
  void requestNewId();
  void checkStoredId();
  void sendPlayerInfo(const std::string& country);
  void storeUserId(std::int64_t id);
  void post(FormFields fields, std::function<void(const std::optional<std::string>&)> onAnswer);

  eng::HttpClient* http_;
  GameDatabase& db_;
  std::int64_t& userID_;
  IdentityFacts facts_;
  PushTokenSource pushToken_;
  bool planSent_ = false;
};

}  // namespace plenwick::online
