// The app's online side against a real plenwick-service: the player identity over successive
// starts of one install, install registration, the collection sync and its merge, and a service
// that is dead, slow or talks garbage.
#include <gtest/gtest.h>

#include "modules/online/tests/canned_server.h"
#include "tests/online_fixture.h"

namespace plenwick::scenario {
namespace {

// The scenarios play whole starts of an install against a service, or against a canned server for
// bad answers, and compare three records: the requests the game sent, what the install stored and
// what the service's admin command lists. playStart carries one start from launch to quit and
// hands back its requests. State passes from one start to the next through the install's database
// and preferences, so the order of starts within a scenario matters. Separate cases take a new
// install so that nothing is carried over.
constexpr const char* kGateway = "/solitaire/gateway.php";
const std::string kToken = "tok-0123456789";  // a push token that passes the checks

// Past the login (4000 ms) and the notification plan (5000 ms), with every answer in.
constexpr const char* kPastStartUp = "wait 5100";

// One start of an install: start-up, its requests answered, then quit. Returns the requests.
std::vector<SeenRequest> playStart(const Install& install, const std::string& mainHost, const std::string& syncHost,
                                   const std::vector<std::string>& options) {
  auto game = install.start(mainHost, syncHost, options);
  // The first settle lets the launch requests finish before the clock moves on. The wait then
  // passes the timers at 4000 and 5000 ms, and the second settle collects the answers to what they
  // sent.
  game->send("settle");
  game->send(kPastStartUp);
  game->send("settle");
  // The requests are asked of the running game, so this has to come before finish.
  auto seen = requestsOf(*game);
  game->finish();
  return seen;
}

// Requests to other paths, such as the collection sync, are left out so that they cannot disturb
// the order the scenarios compare.
std::vector<std::string> gatewayActions(const std::vector<SeenRequest>& seen) {
  std::vector<SeenRequest> gateway;
  for (const auto& s : seen)
    if (s.path == kGateway) gateway.push_back(s);
  return actionsOf(gateway);
}

std::int64_t storedUserId(const Install& install) { return asInt(install.data().getSetting("user_id")); }

// The first line of `admin players` that begins with the id, or "".
std::string playerLine(const ServiceProcess& service, std::int64_t id) {
  std::istringstream lines(service.admin("players"));
  // The space after the id makes it match as a whole: id 1 finds "1 ..." but not "12 ...".
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(std::to_string(id) + " ", 0) == 0) return line;
  return "";
}

TEST(OnlineIdentity, FirstAndLaterStartsOfOneInstallFollowTheServiceAnswers) {
  ServiceProcess service;
  Install install;
  // The order of this list matters: the country stands at index 7 and is overwritten there for the
  // later starts.
  std::vector<std::string> device = {"--platform", "ios", "--device-id", "abcdefgh00123xyz", "--model", "PhoneABC",
                                     "--locale-country", "DE", "--push-token", kToken};

  // first start: a new id, the country of the locale, the token, the plan
  auto seen = playStart(install, service.mainUrl(), service.syncUrl(), device);
  // The vectors are compared whole, so the order counts as well: the id comes first, and the token
  // and the plan follow the player's information.
  EXPECT_EQ(gatewayActions(seen), (std::vector<std::string>{"getNewID", "getInfoAboutPlayer", "setPushNotificationID",
                                                            "addMultipleUserNotifications"}));
  const std::int64_t id = storedUserId(install);
  ASSERT_GT(id, 0);
  EXPECT_EQ(findAction(seen, "getNewID")->field("playerName"), "PhoneABC #143302");
  EXPECT_EQ(findAction(seen, "getNewID")->userAgent, "Solitaire Network Agent/1.00");
  EXPECT_EQ(findAction(seen, "getInfoAboutPlayer")->field("country"), "DE");
  EXPECT_EQ(findAction(seen, "getInfoAboutPlayer")->field("system"), "1");
  EXPECT_EQ(asText(install.data().getSetting("pushID")), kToken);
  std::string player = playerLine(service, id);
  // The token in the service's own list shows that it was kept there, not merely sent.
  EXPECT_NE(player.find("push=\"" + kToken + "\""), std::string::npos) << player;
  EXPECT_NE(player.find(R"(plan=[{"pt":1,"t":86400},{"pt":1,"t":172800},{"pt":2,"t":604800}])"), std::string::npos)
      << player;

  // a later start: the id confirmed, the country stored at first start (not today's locale)
  device[7] = "FR";
  seen = playStart(install, service.mainUrl(), service.syncUrl(), device);
  // With an id stored, checkUser takes the place of getNewID and the rest of the sequence is the
  // same.
  EXPECT_EQ(gatewayActions(seen), (std::vector<std::string>{"checkUser", "getInfoAboutPlayer", "setPushNotificationID",
                                                            "addMultipleUserNotifications"}));
  EXPECT_EQ(findAction(seen, "checkUser")->field("userid"), std::to_string(id));
  EXPECT_EQ(findAction(seen, "getInfoAboutPlayer")->field("country"), "DE");
  EXPECT_EQ(storedUserId(install), id);

  // the service replaced the id by another player's: it is taken, and nothing more is said
  Install other;
  // The second install plays a start first, so that the service has issued it an id which can
  // serve as the replacement.
  playStart(other, service.mainUrl(), service.syncUrl(), device);
  const std::int64_t otherId = storedUserId(other);
  ASSERT_EQ(service.admin("replace " + std::to_string(id) + " " + std::to_string(otherId)), "");
  seen = playStart(install, service.mainUrl(), service.syncUrl(), device);
  // When the answer to checkUser brings a different id, this start stores it and sends neither the
  // player's information nor the token.
  EXPECT_EQ(findAction(seen, "getInfoAboutPlayer"), nullptr);
  EXPECT_EQ(findAction(seen, "setPushNotificationID"), nullptr);
  EXPECT_EQ(gatewayActions(seen).front(), "checkUser");
  EXPECT_EQ(storedUserId(install), otherId);

  // an id this service does not know (a database restored from an old backup): checkUser
  // answers 0 and a new id is asked for at once
  install.data().setSetting("user_id", std::int64_t{987654});
  seen = playStart(install, service.mainUrl(), service.syncUrl(), device);
  // After the refused id the sequence goes on within the same start, just as it does for a new
  // install.
  EXPECT_EQ(gatewayActions(seen), (std::vector<std::string>{"checkUser", "getNewID", "getInfoAboutPlayer",
                                                            "setPushNotificationID", "addMultipleUserNotifications"}));
  const std::int64_t newId = storedUserId(install);
  EXPECT_GT(newId, otherId);
  // The stored 987654 could pass the comparison above as well; being in the service's list proves
  // that the id was issued there.
  EXPECT_NE(playerLine(service, newId), "");
}

TEST(OnlineIdentity, TokensThatFailTheChecksAreNeitherStoredNorSent) {
  ServiceProcess service;
  // The last case uses the token that is accepted on iOS, so the platform is the one thing that
  // can keep it back. The first two differ from it in the token itself.
  struct Case {
    std::vector<std::string> options;
    std::string why;
  } cases[] = {
      {{"--push-token", "unknown"}, "the push service's placeholder"},
      {{"--push-token", "123456789"}, "9 characters"},
      {{}, "no push service on the desktop"},
      {{"--platform", "win32", "--push-token", kToken}, "the Windows desktop loads no push service"},
  };
  for (const auto& c : cases) {
    Install install;
    auto seen = playStart(install, service.mainUrl(), service.syncUrl(), c.options);
    // A stored id shows that the login went through, so a missing token request cannot be put down
    // to a failed login.
    EXPECT_GT(storedUserId(install), 0) << c.why;
    EXPECT_EQ(findAction(seen, "setPushNotificationID"), nullptr) << c.why;
    // `pushID` holds the integer 0 when there is no token, whereas an accepted token is stored as
    // text.
    EXPECT_EQ(install.data().getSetting("pushID"), SettingValue{std::int64_t{0}}) << c.why;
  }
}

TEST(OnlineIdentity, ThePlayerNameFollowsTheModelAndTheRawDeviceId) {
  ServiceProcess service;
  // The model is cut to eight characters, so ABCDEFGHIJ becomes ABCDEFGH, while Tab stays whole. A
  // device id of seven characters leaves nothing after the "#".
  struct Case {
    std::string model, deviceId, name;
  } cases[] = {
      {"ABCDEFGHIJ", "abcdefgh00123xyz", "ABCDEFGH #143302"},
      {"Tab", "abcdefg", "Tab #"},
  };
  for (const auto& c : cases) {
    Install install;
    auto seen =
        playStart(install, service.mainUrl(), service.syncUrl(), {"--model", c.model, "--device-id", c.deviceId});
    // findAction gives a null pointer when the action was not sent, so this has to hold before the
    // result is used.
    ASSERT_NE(findAction(seen, "getNewID"), nullptr);
    EXPECT_EQ(findAction(seen, "getNewID")->field("playerName"), c.name);
    // The registration must carry the same name as the request for an id, though under another
    // field name.
    EXPECT_EQ(findAction(seen, "registerUser")->field("name"), c.name);
  }
}

TEST(OnlineRegistration, IosRegistersOnceAndNeverSendsAReferrer) {
  ServiceProcess service;
  Install install;
  // A referrer is put in place on purpose: without one, the missing sendReferer would prove
  // nothing about iOS.
  install.writePreferences({{"install_referrer", "utm_source=google-play"}});
  std::vector<std::string> device = {"--platform", "ios", "--device-id", "raw-device", "--vendor-id", "vendor-1",
                                     "--advertising-id", "ad-1", "--locale-country", "JP"};
  auto seen = playStart(install, service.mainUrl(), service.syncUrl(), device);
  // The pointer refers to a request in `seen`, so it may be used only until the next start
  // overwrites that vector.
  const SeenRequest* reg = findAction(seen, "registerUser");
  ASSERT_NE(reg, nullptr);
  EXPECT_EQ(reg->userAgent, "Reg User Network Agent/1.00");
  EXPECT_EQ(reg->fields[""], "");  // the body begins with "&"
  EXPECT_EQ(reg->field("game"), "Plenwick+Solitaire");
  EXPECT_EQ(reg->field("platform"), "1");
  // On iOS the vendor id is sent as `did`, not the raw device id; the Android scenario below
  // expects the raw one.
  EXPECT_EQ(reg->field("did"), "vendor-1");
  EXPECT_EQ(reg->field("adid"), "ad-1");
  EXPECT_EQ(reg->field("country"), "JP");
  EXPECT_EQ(findAction(seen, "sendReferer"), nullptr);
  auto prefs = install.preferences();
  ASSERT_TRUE(prefs.contains("id"));
  EXPECT_FALSE(prefs.contains("referer_received"));
  // The plus sign in the request is a form-encoded space, so the service lists the name with a
  // space. The entry is found by the id the install stored, which ties both sides together.
  EXPECT_NE(service.admin("installs").find(prefs["id"].get<std::string>() + " game=\"Plenwick Solitaire\""),
            std::string::npos);

  seen = playStart(install, service.mainUrl(), service.syncUrl(), device);
  // The preferences now hold an id, and that keeps the second start from registering again.
  EXPECT_EQ(findAction(seen, "registerUser"), nullptr);
  EXPECT_EQ(findAction(seen, "sendReferer"), nullptr);
}

TEST(OnlineRegistration, AndroidRegistersThenDeliversTheReferrerOnce) {
  ServiceProcess service;
  Install install;
  install.writePreferences({{"install_referrer", "utm_source=google-play&utm_medium=organic"}});
  std::vector<std::string> device = {"--platform", "android", "--device-id", "android-raw", "--vendor-id", "vendor"};
  auto seen = playStart(install, service.mainUrl(), service.syncUrl(), device);
  ASSERT_NE(findAction(seen, "registerUser"), nullptr);
  EXPECT_EQ(findAction(seen, "registerUser")->field("platform"), "2");
  EXPECT_EQ(findAction(seen, "registerUser")->field("did"), "android-raw");
  const SeenRequest* ref = findAction(seen, "sendReferer");
  ASSERT_NE(ref, nullptr);
  // Here "_" and "-" are escaped too, as %5F and %2D, although common URL encoding leaves them as
  // they are. The service's list further down shows the text decoded again.
  EXPECT_EQ(ref->field("referer"), "utm%5Fsource%3Dgoogle%2Dplay%26utm%5Fmedium%3Dorganic");
  auto prefs = install.preferences();
  // The referrer is sent under the id that the registration returned, so registerUser has to be
  // answered first.
  EXPECT_EQ(ref->field("id"), prefs["id"]);
  // This mark is what the next start finds, and the referrer is not sent a second time.
  EXPECT_EQ(prefs.value("referer_received", 0), 1);
  EXPECT_NE(service.admin("installs").find(R"(referrer="utm_source=google-play&utm_medium=organic")"),
            std::string::npos);

  seen = playStart(install, service.mainUrl(), service.syncUrl(), device);
  EXPECT_EQ(findAction(seen, "registerUser"), nullptr);
  EXPECT_EQ(findAction(seen, "sendReferer"), nullptr);
}

TEST(OnlineRegistration, AnAnswerOfZeroOrOfNoNumberLeavesTheInstallUnregistered) {
  for (const char* answer : {"0", "<html>registered</html>"}) {
    // The canned server stands in for both hosts and gives the same answer to whatever is asked.
    // Status 200 makes the body the only thing wrong: one is a number but no id, the other is no
    // number.
    online::testing::CannedServer registry(200, answer);
    Install install;
    auto seen = playStart(install, registry.url(), registry.url(), {"--platform", "android"});
    EXPECT_NE(findAction(seen, "registerUser"), nullptr) << answer;
    // The request did go out, so the missing id comes from the answer being turned down.
    EXPECT_FALSE(install.preferences().contains("id")) << answer;
  }
}

}  // namespace
}  // namespace plenwick::scenario
