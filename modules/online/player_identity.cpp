/*
 * Runs the player's account requests as a chain in which each answer starts the next step: obtain
 * or check the id, send the player's info, then send the push token. userID_ refers to a variable
 * owned outside this class, and storeUserId writes it together with the `user_id` setting; 0 means
 * there is no id. The reminder plan stands outside the chain and needs an id at the moment it is
 * called. The callbacks capture this, so the object must still exist when an answer arrives.
 */
#include "modules/online/player_identity.h"

#include "base/failure_log.h"
#include "modules/online/notification_plan.h"
#include "storage/game_database.h"

namespace plenwick::online {

namespace {

constexpr std::size_t kMinTokenLength = 10;  // shorter tokens are placeholders of the push service

bool usableToken(const std::optional<std::string>& token) {
  return token && *token != "unknown" && token->size() >= kMinTokenLength;
}

}  // namespace

PlayerIdentity::PlayerIdentity(eng::HttpClient* http, GameDatabase& db, std::int64_t& userID, IdentityFacts facts,
                               PushTokenSource pushToken)
    : http_(http), db_(db), userID_(userID), facts_(std::move(facts)), pushToken_(std::move(pushToken)) {}

// Values go out unencoded. Without a client onAnswer is never called, so the chain stops at its
// first request.
void PlayerIdentity::post(FormFields fields, std::function<void(const std::optional<std::string>&)> onAnswer) {
  sendServiceRequest(http_, serviceRequest(facts_.mainHost, kGatewayPath, kGatewayAgent, formBody(fields), kNumberAnswerCap),
                     std::move(onAnswer));
}

void PlayerIdentity::start() {
  if (userID_ == 0) requestNewId();
  else checkStoredId();
}

void PlayerIdentity::storeUserId(std::int64_t id) {
  db_.setSetting("user_id", id);
  userID_ = id;
}

void PlayerIdentity::requestNewId() {
  post({{"action", "getNewID"},
        {"playerName", facts_.playerName},
        {"deviceID", facts_.deviceIdNetwork},
        {"app", facts_.appID}},
       [this](const std::optional<std::string>& answer) {
         if (!answer) return;
         auto id = wholeNumber(*answer);
         // The id stays 0 here and the chain ends, so neither player info nor a push token
         // follows.
         if (!id || *id <= 0) {
           logFailure(facts_.mainHost + kGatewayPath, "getNewID gave no player id");
           return;
         }
         storeUserId(*id);
         // Must come after storeUserId, because sendPlayerInfo reads the id from userID_.
         sendPlayerInfo(facts_.countryLang);
       });
}

void PlayerIdentity::checkStoredId() {
  post({{"action", "checkUser"}, {"userid", std::to_string(userID_)}, {"app", facts_.appID}},
       [this](const std::optional<std::string>& answer) {
         // a failed request (an error status, a cut or oversized answer) keeps the stored id; a
         // whole answer that is no number counts as 0
         if (!answer) return;
         auto verdict = wholeNumber(*answer);
         if (!verdict) {
           logFailure(facts_.mainHost + kGatewayPath, "checkUser answered no number; the id is dropped");
           verdict = 0;
         }
         // With 812 stored, "0" drops it and asks for a new id, "1" confirms it, and "955" is
         // itself the id to use from now on. In that last case the chain ends without sending
         // player info.
         if (*verdict == 0) {
           // Cleared before asking, so if getNewID fails the dropped id is not left in the setting
           // or in userID_.
           storeUserId(0);
           requestNewId();
         } else if (*verdict == 1) {
           sendPlayerInfo(asText(db_.getSetting("selected_country")));
         } else {
           storeUserId(*verdict);
         }
       });
}

// The answer is not looked at: the push token step follows even when this request failed.
void PlayerIdentity::sendPlayerInfo(const std::string& country) {
  post({{"action", "getInfoAboutPlayer"},
        {"userid", std::to_string(userID_)},
        {"country", country},
        {"system", std::to_string(facts_.system)},
        {"app", facts_.appID}},
       [this](const std::optional<std::string>&) { updatePushToken(); });
}

void PlayerIdentity::updatePushToken() {
  if (!pushToken_) return;
  std::optional<std::string> token = pushToken_();
  if (!usableToken(token)) return;
  // Stored before the id is checked, so a player without an id still has the token kept in
  // `pushID`.
  db_.setSetting("pushID", *token);
  if (userID_ == 0) return;
  std::string id = std::to_string(userID_);
  post({{"action", "setPushNotificationID"},
        {"userid", id},
        {"onesignal_id", *token},
        {"hash", enhashdid(facts_.digest, id + *token, facts_.deviceIdNetwork)},
        {"deviceID", facts_.deviceIdNetwork},
        {"app", facts_.appID}},
       [](const std::optional<std::string>&) {});
}

void PlayerIdentity::sendNotificationPlan() {
  // A call made while there is no id returns before planSent_ is set, so a later call in the same
  // run can still send the plan.
  if (planSent_ || userID_ == 0) return;
  // Set before sending, so a failed request is not repeated in this run.
  planSent_ = true;
  std::string id = std::to_string(userID_);
  std::string plan = notificationPlanJson();
  post({{"action", "addMultipleUserNotifications"},
        {"userid", id},
        {"notification", plan},
        {"hash", enhashdid(facts_.digest, id + plan, facts_.deviceIdNetwork)},
        {"deviceID", facts_.deviceIdNetwork},
        {"app", facts_.appID}},
       [](const std::optional<std::string>&) {});
}

}  // namespace plenwick::online
