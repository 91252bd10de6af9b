// Announcements against a real plenwick-service: shown once over the first menu of a start,
// retired by following the link, silenced until midnight, asked in the locale's language; and
// what a service sends that must not be trusted.
#include <gtest/gtest.h>

#include <httplib.h>

#include <thread>

#include "tests/online_extras_fixture.h"

namespace plenwick::scenario {
namespace {

// Plays whole runs of the game binary against a service process, or against a small HTTP server
// inside the test, and reads the announcement window back from the dump. Two flags in that window
// tell the cases apart: "waiting" means an announcement is held, "open" means its window is up.
// What one run leaves for the next lives in the Install's folder, so a test that plays several
// starts keeps one Install, while independent cases each get a fresh one.
constexpr long long kLateEvening = 1766534340;  // 2025-12-23 23:59 UTC

nlohmann::json announcementOf(ControlSession& game) { return onlineWindow(game, "announcement"); }

// The options land in a shell command, so a value with spaces needs its own quotes. The output
// includes stderr, and std::stoll throws on text that starts with no number, so an error message
// cannot pass for an id.
void publish(const ServiceProcess& service, const std::string& options) {
  const std::string id = service.admin("announce --title 'Spring tournament' --text 'Play every day this week.' " + options);
  ASSERT_FALSE(id.empty());
  ASSERT_GT(std::stoll(id), 0) << id;
}

// Keeps the dump's order, so comparing with a whole list also fails on an extra target or a
// changed order.
std::vector<std::string> targetNames(const nlohmann::json& window) {
  std::vector<std::string> names;
  for (const auto& t : window["targets"]) names.push_back(t["name"]);
  return names;
}

TEST(Announcements, ShownOnceOverTheFirstMenuAndNotInTheRunWhoseAnswerCameLate) {
  ServiceProcess service;
  publish(service, "--button Join --ios-link https://example.org/ios --android-link https://example.org/android");
  Install install;
  {
    // the service holds every answer until the menu has appeared (held from before the start: a
    // loaded machine may leave the test a while between starting the game and its next step)
    service.pause();
    auto game = install.start(service.mainUrl(), service.mainUrl(), {"--size", "768x1024"});
    // Only a wait runs while the service is stopped; the first settle comes after resume, so the
    // menu appears with every answer still held.
    game->send("wait 7500");
    service.resume();
    game->send("settle");
    game->send("wait 1000");
    game->send("settle");
    EXPECT_TRUE(announcementOf(*game)["waiting"].get<bool>()) << "the answer came";
    EXPECT_FALSE(announcementOf(*game)["open"].get<bool>()) << "but after the menu's first appearance";
  }
  // The late answer above was never shown, so it has not used the announcement up: with the
  // service running, the same install opens it on its next start.
  auto game = startToMenu(install, service.mainUrl());
  const nlohmann::json shown = announcementOf(*game);
  ASSERT_TRUE(shown["open"].get<bool>());
  EXPECT_EQ(game->dump()["globals"]["cur_app_state"], 2);
  EXPECT_EQ(targetNames(shown), (std::vector<std::string>{"button", "tick", "close"})) << "no picture published";
  tapTarget(*game, "announcement", "close");
  EXPECT_FALSE(announcementOf(*game)["open"].get<bool>());
  EXPECT_FALSE(announcementOf(*game)["waiting"].get<bool>()) << "one window a run";
  EXPECT_EQ(game->dump()["globals"]["cur_app_state"], 1);
  game->finish();
  game = startToMenu(install, service.mainUrl());
  EXPECT_TRUE(announcementOf(*game)["open"].get<bool>()) << "closing does not retire it";
}

TEST(Announcements, TheLinkOfThePlatformRetiresItAndWithoutOneThereIsNoButton) {
  ServiceProcess service;
  const fs::path picture = fs::path(PLENWICK_ASSETS_DIR) / "images" / "norvane.png";
  publish(service, "--button Join --ios-link https://example.org/ios --image " + picture.string());
  {
    // Only an iOS link is published, so on Android there is no button and a tap on the picture
    // opens nothing.
    Install android;
    auto game = startToMenu(android, service.mainUrl(), {}, {"--platform", "android"});
    ASSERT_TRUE(announcementOf(*game)["open"].get<bool>());
    EXPECT_EQ(targetNames(announcementOf(*game)), (std::vector<std::string>{"picture", "tick", "close"}));
    tapTarget(*game, "announcement", "picture");
    EXPECT_TRUE(game->dump()["openedURLs"].empty()) << "the picture does not react without a link";
    EXPECT_TRUE(announcementOf(*game)["open"].get<bool>());
  }
  Install ios;
  auto game = startToMenu(ios, service.mainUrl(), {}, {"--platform", "ios"});
  ASSERT_EQ(targetNames(announcementOf(*game)), (std::vector<std::string>{"picture", "button", "tick", "close"}));
  // documents() is the install's "docs" folder, so this path leads to "caches" beside it, inside
  // the same install.
  EXPECT_TRUE(fs::exists(ios.documents() / ".." / "caches" / "norvane.png")) << "the picture was downloaded";
  tapTarget(*game, "announcement", "button");
  EXPECT_EQ(game->dump()["openedURLs"], nlohmann::json::array({"https://example.org/ios"}));
  EXPECT_TRUE(announcementOf(*game)["open"].get<bool>()) << "the window stays open";
  game->finish();
  game = startToMenu(ios, service.mainUrl(), {}, {"--platform", "ios"});
  // A silenced announcement is still "waiting" without being "open"; a retired one is not even
  // held, which is why this checks "waiting".
  EXPECT_FALSE(announcementOf(*game)["waiting"].get<bool>()) << "followed once, retired on this device";
}

TEST(Announcements, NoMoreForTodayAt2359SilencesThemOnlyUntilMidnight) {
  ServiceProcess service;
  publish(service, "");
  Install install;
  // Every call is a new run of the same install with its clock set by --now, so the day stored by
  // one run is what the next one finds.
  auto at = [&](long long now) { return startToMenu(install, service.mainUrl(), {}, {"--now", std::to_string(now)}); };
  auto game = at(kLateEvening);
  ASSERT_TRUE(announcementOf(*game)["open"].get<bool>());
  tapTarget(*game, "announcement", "tick");
  EXPECT_TRUE(announcementOf(*game)["ticked"].get<bool>());
  EXPECT_EQ(storedSetting(install.documents(), "doNotShowAnnounces"), SettingValue{std::string("2025-12-23")});
  // The setting goes from "2025-12-23" to "0" here, and the third tap ticks it again; the next two
  // runs rely on the box being left ticked.
  tapTarget(*game, "announcement", "tick");
  EXPECT_EQ(storedSetting(install.documents(), "doNotShowAnnounces"), SettingValue{std::string("0")}) << "unticked";
  tapTarget(*game, "announcement", "tick");
  game->finish();

  // This run starts at 23:59:40, and the 8.3 seconds of waits in startToMenu still end before
  // midnight, so the stored date is still today's.
  game = at(kLateEvening + 40);
  EXPECT_TRUE(announcementOf(*game)["waiting"].get<bool>());
  EXPECT_FALSE(announcementOf(*game)["open"].get<bool>()) << "the same evening";
  game->finish();
  game = at(kLateEvening + 120);  // 00:01 the next day
  EXPECT_TRUE(announcementOf(*game)["open"].get<bool>());
}

TEST(Announcements, AskedInTheLocalesLanguage) {
  ServiceProcess service;
  publish(service, "--languages pt-BR,en");
  struct Case {
    std::string locale, lang;
    bool shown;
  } cases[] = {{"pt_BR", "pt-BR", true}, {"pt", "pt-PT", false}, {"nl", "en", true}, {"Deutsch", "de", false}};
  for (const auto& c : cases) {
    Install install;
    auto game = startToMenu(install, service.mainUrl(), {}, {"--ui-language", c.locale});
    std::string asked = "<none>";
    for (const auto& r : requestsOf(*game))
      if (r.path == "/announcements.php") asked = r.field("lang");
    EXPECT_EQ(asked, c.lang) << c.locale;
    EXPECT_EQ(announcementOf(*game)["open"].get<bool>(), c.shown) << c.locale;
  }
}

// A stand-in for a service that answers its probe and then sends what it should not.
class RogueService {
 public:
  // The handlers are set before the thread starts listening, and the port is known from the bind.
  // The constructor returns only once the server runs, so url() can be used at once.
  explicit RogueService(std::string announcement) : announcement_(std::move(announcement)) {
    server_.Get("/ping.txt", [](const httplib::Request&, httplib::Response& res) { res.set_content("PONG", "text/plain"); });
    server_.Post("/announcements.php", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(announcement_, "text/plain");
    });
    // Matches whatever follows /announcements/, so the path of any picture request is recorded,
    // and each gets bytes that are no image under an image type.
    server_.Get(R"(/announcements/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      pictureAsked_ = req.path;
      res.set_content("not a picture", "image/png");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~RogueService() {
    // stop() makes the listening call return so that join() can finish; destroying a thread that
    // is still joinable would end the whole test program.
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string pictureAsked() const { return pictureAsked_; }

 private:
  std::string announcement_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::string pictureAsked_;
};

TEST(Announcements, APictureNameWithAFolderPartIsRefusedAndGarbageShowsNothing) {
  {
    RogueService rogue(R"({"id":"9","title":"T","text":"X","image":"../settings.db","button_text":"",)"
                       R"("ios_link":"","android_link":""})");
    Install install;
    auto game = startToMenu(install, rogue.url());
    EXPECT_TRUE(announcementOf(*game)["open"].get<bool>()) << "shown, without its picture";
    EXPECT_EQ(rogue.pictureAsked(), "") << "nothing downloaded";
    EXPECT_EQ(targetNames(announcementOf(*game)), (std::vector<std::string>{"tick", "close"}));
    const std::string failures = game->dump()["failures"].dump();
    EXPECT_NE(failures.find("no plain file name"), std::string::npos) << failures;
  }
  {
    RogueService rogue(R"({"id":"10","title":"T","text":"X","image":"broken.png"})");
    Install install;
    auto game = startToMenu(install, rogue.url());
    EXPECT_EQ(rogue.pictureAsked(), "/announcements/broken.png");
    game->finish();
    // The second start meets whatever the first left of the undecodable download, and must still
    // open the window without a "picture" target.
    game = startToMenu(install, rogue.url());
    EXPECT_TRUE(announcementOf(*game)["open"].get<bool>());
    EXPECT_EQ(targetNames(announcementOf(*game)), (std::vector<std::string>{"tick", "close"}))
        << "a picture that does not decode is left out";
  }
  // Text that is no JSON, JSON that is no object and an object without an id must all be dropped
  // before anything is held, with the menu reached as usual.
  for (const char* garbage : {"", "<html>It works!</html>", "[1,2]", R"({"title":"no id"})"}) {
    RogueService rogue(garbage);
    Install install;
    auto game = startToMenu(install, rogue.url());
    EXPECT_FALSE(announcementOf(*game)["waiting"].get<bool>()) << garbage;
    EXPECT_EQ(game->dump()["scene"], "menu");
  }
}

}  // namespace
}  // namespace plenwick::scenario
