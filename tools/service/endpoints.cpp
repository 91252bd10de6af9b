/*
 * Answers the form posts of the identity gateway and the install registry. Both entry points hand
 * the body to dispatch, which picks a handler by the action field; a handler either returns its
 * Answer or keeps the Reply until the store calls back. Handlers check the fields before they
 * write to the store, and those that change a player's push data first have signedPlayer prove the
 * device. Failures of the store become a 503 on both paths: thrown StoreErrors in dispatch, failed
 * Results in the callbacks.
 */
#include "tools/service/endpoints.h"

#include <openssl/crypto.h>

#include <future>

#include <nlohmann/json.hpp>

#include "engine/data/hmac.h"
#include "tools/service/service_form.h"

namespace service {
namespace {

Answer ok(std::string body) { return {200, std::move(body), ""}; }
Answer refused(std::string why) { return {403, "error", std::move(why)}; }
Answer unknown(std::string why) { return {404, "0", std::move(why)}; }

// The first fault among the fields' texts, or "" when all can be stored.
std::string firstFault(std::initializer_list<std::string> faults) {
  // All texts are built before the call, so the order of the list decides just which fault is
  // reported.
  for (const std::string& f : faults) {
    if (!f.empty()) return f;
  }
  return "";
}

// The sizes are compared first because CRYPTO_memcmp reads sent.size() bytes from both buffers.
// Its running time does not depend on where the bytes differ, unlike ==.
bool sameDigest(const std::string& expected, const std::string& sent) {
  return expected.size() == sent.size() && CRYPTO_memcmp(expected.data(), sent.data(), sent.size()) == 0;
}

// A plan of at most 16 notifications, each a kind from 1 to 99 and a delay of at most a year.
std::optional<std::vector<PlannedNotification>> parsePlan(const std::string& text) {
  // With exceptions turned off, malformed text gives a discarded value, which is no array and so
  // ends in nullopt.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_array() || json.empty() || json.size() > 16) return std::nullopt;
  std::vector<PlannedNotification> plan;
  for (const auto& item : json) {
    if (!item.is_object() || !item.contains("pt") || !item.contains("t")) return std::nullopt;
    const auto &pt = item["pt"], &t = item["t"];
    if (!pt.is_number_integer() || !t.is_number_integer()) return std::nullopt;
    auto kind = pt.get<std::int64_t>(), delay = t.get<std::int64_t>();
    // The range is checked on 64 bits, before kind is narrowed to int. The longest delay is 365 *
    // 24 * 3600 = 31536000 seconds.
    if (kind < 1 || kind > 99 || delay < 1 || delay > 31536000) return std::nullopt;
    plan.push_back({static_cast<int>(kind), delay});
  }
  return plan;
}

}  // namespace

std::string enhashdid(const DigestKeys& keys, std::string_view v, std::string_view deviceId) {
  // v goes into the key and twice into the message, so the parts and their order must match the
  // app's; one changed byte gives another digest.
  std::string key = keys.p3 + std::string(v);
  std::string message = keys.p1 + std::string(v) + keys.p2 + std::string(v) + std::string(deviceId);
  return eng::hmacMd5Hex(key, message);
}

// Blocks until ask's Reply is called. The Reply refers to the promise on this stack and must be
// called exactly once: without a call the wait never ends, and a second set_value throws.
Answer waitForAnswer(const std::function<void(Reply)>& ask) {
  std::promise<Answer> answer;
  auto future = answer.get_future();
  ask([&answer](Answer a) { answer.set_value(std::move(a)); });
  return future.get();
}

// The store is kept by reference and must outlive the service and its pending callbacks.
GameService::GameService(ServiceStore& store, DigestKeys keys) : store_(store), keys_(std::move(keys)) {}

// The form lives just for this call, so a later handler has to copy the fields it needs before it
// returns. Names are compared exactly, and the first match ends the search.
void GameService::dispatch(std::string_view body, std::initializer_list<Action> actions, Reply reply) {
  FormFields f(body);
  std::string action = f.rawOr("action");
  for (const Action& a : actions) {
    if (action != a.name) continue;
    if (a.later) return (this->*a.later)(f, std::move(reply));
    Answer answer;
    try {
      answer = (this->*a.now)(f);
    } catch (const StoreError& e) {
      answer = storeFault(e.what());
    }
    // Replying outside the try keeps an exception thrown by the reply itself from causing a second
    // answer.
    return reply(std::move(answer));
  }
  reply(badRequest(action.empty() ? "no action" : "unknown action"));
}

void GameService::gateway(std::string_view body, Reply reply) {
  // The second place of an entry is the immediate handler, the third the later one; nullptr in the
  // second selects the later path.
  dispatch(body,
           {{"getNewID", nullptr, &GameService::getNewId},
            {"checkUser", nullptr, &GameService::checkUser},
            {"getInfoAboutPlayer", &GameService::playerInfo},
            {"setPushNotificationID", &GameService::pushToken},
            {"addMultipleUserNotifications", &GameService::notificationPlan}},
           std::move(reply));
}

Answer GameService::gateway(std::string_view body) {
  return waitForAnswer([&](Reply reply) { gateway(body, std::move(reply)); });
}

void GameService::getNewId(const FormFields& f, Reply reply) {
  std::string name = f.rawOr("playerName"), device = f.rawOr("deviceID"), app = f.rawOr("app");
  std::string fault = firstFault({textFault("playerName", name, {64}), textFault("deviceID", device, {128, false}),
                                  textFault("app", app, {32})});
  if (!fault.empty()) return reply(badRequest(fault));
  store_.addPlayerThen({name, device, app}, [reply = std::move(reply)](plenwick::Result<std::int64_t> id) {
    reply(id.ok() ? ok(std::to_string(id.value())) : storeFault(id.error()));
  });
}

// The body carries the outcome: "0" for an unreadable id or when the store finds nothing, "1" when
// it finds a value that is not above zero, else the replacement id. A found 57 answers "57", a
// found 0 answers "1".
void GameService::checkUser(const FormFields& f, Reply reply) {
  auto id = parseId(f.rawOr("userid"));
  if (!id) return reply(ok("0"));
  store_.replacementOfThen(*id, [reply = std::move(reply)](plenwick::Result<std::optional<std::int64_t>> found) {
    if (!found.ok()) return reply(storeFault(found.error()));
    const std::optional<std::int64_t>& replacement = found.value();
    if (!replacement) return reply(ok("0"));
    reply(ok(*replacement > 0 ? std::to_string(*replacement) : "1"));
  });
}

Answer GameService::playerInfo(const FormFields& f) {
  auto id = parseId(f.rawOr("userid"));
  std::string country = f.rawOr("country"), system = f.rawOr("system");
  if (!id) return badRequest("userid is no player id");
  if (system != "1" && system != "2") return badRequest("system is neither 1 nor 2");
  if (std::string fault = textFault("country", country, {16}); !fault.empty()) return badRequest(fault);
  // The player is looked up before the write, so an unknown id is answered 404 with "0" and stores
  // nothing.
  if (!store_.player(*id)) return unknown("no player " + std::to_string(*id));
  store_.setPlayerInfo(*id, country, system == "1" ? 1 : 2);
  return ok("1");
}

// Unreadable id, missing device, wrong digest, unknown player and foreign device all give nullopt,
// so callers answer them alike. The digest is taken over the userid text as sent, followed by the
// signed value: userid 12 and value abc sign "12abc".
std::optional<PlayerRecord> GameService::signedPlayer(const FormFields& f, std::string_view signedValue) {
  auto id = parseId(f.rawOr("userid"));
  std::string device = f.rawOr("deviceID");
  if (!id || device.empty()) return std::nullopt;
  if (!sameDigest(enhashdid(keys_, std::string(f.rawOr("userid")) + std::string(signedValue), device),
                  f.rawOr("hash"))) {
    return std::nullopt;
  }
  // a valid digest proves the device, not the player: the id must be that device's own
  auto player = store_.player(*id);
  if (!player || player->deviceId != device) return std::nullopt;
  return player;
}

Answer GameService::pushToken(const FormFields& f) {
  std::string token = f.rawOr("onesignal_id");
  // The proof comes before the checks of the token, so an unproven request gets 403 whatever its
  // token looks like.
  auto player = signedPlayer(f, token);
  if (!player) return refused("the digest does not prove the player's device");
  if (token == "unknown" || token.size() < 10) return badRequest("onesignal_id is no push token");
  if (std::string fault = textFault("onesignal_id", token, {256}); !fault.empty()) return badRequest(fault);
  store_.setPushToken(player->id, token);
  return ok("1");
}

Answer GameService::notificationPlan(const FormFields& f) {
  std::string text = f.rawOr("notification");
  // The text is signed as sent, so it must reach signedPlayer unparsed; parsePlan runs after the
  // proof.
  auto player = signedPlayer(f, text);
  if (!player) return refused("the digest does not prove the player's device");
  auto plan = parsePlan(text);
  if (!plan) return badRequest("notification is no plan");
  store_.setNotificationPlan(player->id, *plan);
  return ok("1");
}

void GameService::registry(std::string_view body, Reply reply) {
  dispatch(body, {{"registerUser", &GameService::registerInstall}, {"sendReferer", &GameService::referrer}},
           std::move(reply));
}

Answer GameService::registry(std::string_view body) {
  return waitForAnswer([&](Reply reply) { registry(body, std::move(reply)); });
}

Answer GameService::registerInstall(const FormFields& f) {
  // game is form-decoded before its length is checked, so the limit counts decoded bytes; the
  // other fields are checked and stored as rawOr gives them.
  NewInstall i{.game = formDecode(f.rawOr("game")), .did = f.rawOr("did"), .adid = f.rawOr("adid"),
               .name = f.rawOr("name"), .country = f.rawOr("country")};
  std::string platform = f.rawOr("platform");
  if (platform != "1" && platform != "2" && platform != "3") return badRequest("platform is not 1, 2 or 3");
  // The check above leaves exactly one digit, so "3" becomes 3.
  i.platform = platform[0] - '0';
  std::string fault = firstFault({textFault("game", i.game, {128, false}), textFault("did", i.did, {128, false}),
                                  textFault("adid", i.adid, {128}), textFault("name", i.name, {64}),
                                  textFault("country", i.country, {16})});
  if (!fault.empty()) return badRequest(fault);
  return ok(std::to_string(store_.addInstall(i)));
}

Answer GameService::referrer(const FormFields& f) {
  auto id = parseId(f.rawOr("id"));
  // the app's encoder sends a line feed as %0D%0A: a referrer may hold line breaks
  std::string text = formDecode(f.rawOr("referer"));
  if (!id) return badRequest("id is no registration id");
  if (std::string fault = textFault("referer", text, {1024, false, true}); !fault.empty()) return badRequest(fault);
  switch (store_.setReferrer(*id, text)) {
    case ReferrerOutcome::stored:
    case ReferrerOutcome::alreadyStored: return ok("1");  // a repeat after a lost answer
    case ReferrerOutcome::noSuchInstall: break;
  }
  // Reached through the break for a missing install.
  return unknown("no install " + std::to_string(*id));
}

}  // namespace service
