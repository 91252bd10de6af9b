// The game's handling of every answer of the game service over any bytes: a real service on
// loopback answers each request with the input, and the identity requests (new id, player info,
// push token, notification plan), the install registration and the collection sync each take
// it. Whatever the answer, nothing crashes and what is stored stays readable.
#include <httplib.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "engine/data/preferences.h"
#include "engine/net/http_client.h"
#include "fuzz/scratch_folder.h"
#include "modules/online/collection_sync.h"
#include "modules/online/install_registration.h"
#include "modules/online/player_identity.h"
#include "storage/game_database.h"

namespace {

// The service: every POST is answered with the current input.
class AnsweringService {
 public:
  AnsweringService() {
    server_.Post(".*", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(m_);
      res.set_content(answer_, "text/html");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    std::thread([this] { server_.listen_after_bind(); }).detach();
  }
  void answerWith(std::string answer) {
    std::lock_guard<std::mutex> lock(m_);
    answer_ = std::move(answer);
  }
  std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  std::mutex m_;
  std::string answer_;
  int port_ = 0;
};

void waitForAnswers(eng::HttpClient& http) {
  for (int i = 0; i < 1000 && http.inFlight() > 0; ++i) {
    http.waitForActivity(10);
    http.poll();
  }
  http.poll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static AnsweringService* service = new AnsweringService();  // serves until the process ends
  static eng::HttpClient* http = new eng::HttpClient();
  service->answerWith(std::string(reinterpret_cast<const char*>(data), size));
  const auto docs = plenwick::fuzz::freshFolder("answers");
  plenwick::GameDatabase db(docs);
  db.addCard(3, 1, "", 1);
  eng::Preferences prefs(docs / "preferences.json");
  std::int64_t userID = 0;
  using namespace plenwick::online;
  PlayerIdentity identity(http, db, userID,
                          {service->host(), "networkid", "free", "Player #1", "GB", 1, {"one", "two", "three"}},
                          [] { return std::optional<std::string>("0123456789abcdef0123456789abcdef"); });
  CollectionSync sync(http, db, {service->host(), "1.0"}, [] { return std::int64_t{1766491200}; });
  InstallRegistration registration(http, prefs, {service->host(), "android", "Plenwick", "did", "", "Player", "GB"});
  identity.start();
  registration.init();
  sync.syncCollection("G:1");
  waitForAnswers(*http);
  identity.updatePushToken();
  identity.sendNotificationPlan();  // with an id from the answer, if it gave one
  waitForAnswers(*http);
  db.allCards();
  db.getSetting("user_id");
  return 0;
}
