/*
 * Registers the install with a remote registry in up to two steps, and keys in the preferences
 * decide which step is due. Without `id`, init() registers, stores the number it gets back and
 * goes on to the referrer. With `id` but no `referer_received`, it goes straight to the referrer.
 * The answers come back in callbacks that capture this, so the object must still exist when they
 * run.
 */
#include "modules/online/install_registration.h"

#include "engine/data/preferences.h"

namespace plenwick::online {

int platformCode(const std::string& platform) {
  if (platform == "ios") return 1;
  if (platform == "android") return 2;
  return 3;
}

InstallRegistration::InstallRegistration(eng::HttpClient* http, eng::Preferences& preferences, InstallFacts facts)
    : http_(http), preferences_(preferences), facts_(std::move(facts)) {}

void InstallRegistration::init() {
  if (preferences_.has("id")) {
    if (!preferences_.has("referer_received")) getReferer();
  } else {
    registerUser();
  }
}

void InstallRegistration::registerUser() {
  // the body begins with "&": the registry reads an empty first field
  std::string body = "&" + formBody({{"action", "registerUser"},
                                     {"game", urlEncode(facts_.appName)},
                                     {"platform", std::to_string(platformCode(facts_.platform))},
                                     {"did", facts_.did},
                                     {"adid", facts_.adid},
                                     {"name", facts_.playerName},
                                     {"country", facts_.country}});
  sendServiceRequest(http_, serviceRequest(facts_.mainHost, kRegistryPath, kRegistryAgent, std::move(body), kNumberAnswerCap),
                     [this](const std::optional<std::string>& answer) {
                       auto id = answer ? wholeNumber(*answer) : std::nullopt;
                       // A failure, a non-number or 0 stores nothing, so `id` stays absent and the
                       // next init() registers again.
                       if (!id || *id == 0) return;
                       (void)preferences_.set("id", *answer);  // unwritten: held for this run, logged
                       getReferer();
                     });
}

void InstallRegistration::getReferer() {
  if (facts_.platform != "android") return;
  auto referer = preferences_.get("install_referrer");
  // Leaving here does not set `referer_received`, so a later init() looks for the referrer again.
  if (!referer || !std::holds_alternative<std::string>(*referer)) return;
  // Encoded here because formBody joins values raw: "a=b&c" has to travel as "a%3Db%26c" or it
  // would split into two fields.
  sendReferer(urlEncode(std::get<std::string>(*referer)));
}

void InstallRegistration::sendReferer(const std::string& encodedReferer) {
  if (encodedReferer.empty()) return;
  auto id = preferences_.get("id");
  // registerUser stores the id as text, but a value held as an integer is accepted too; "0" goes
  // out when there is none.
  std::string idText = id && std::holds_alternative<std::string>(*id) ? std::get<std::string>(*id)
                       : id ? std::to_string(std::get<std::int64_t>(*id))
                            : "0";
  std::string body = "&" + formBody({{"action", "sendReferer"}, {"referer", encodedReferer}, {"id", idText}});
  sendServiceRequest(http_,
                     serviceRequest(facts_.mainHost, kRegistryPath, kRegistryAgent, std::move(body), kNumberAnswerCap),
                     [this](const std::optional<std::string>& answer) {
                       // Any 2xx answer counts as delivered, whatever its text. After a failure
                       // the key stays absent and the next init() sends the referrer again.
                       if (answer) (void)preferences_.set("referer_received", std::int64_t{1});
                     });
}

}  // namespace plenwick::online
