// The online extras' endpoints as functions of a request, on both backends: promo codes signed
// by the device, once per device and up to their uses, and the checks a device may make.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/tests/temp_dir.h"
#include "tools/service/extras_service.h"
#include "tools/service/tests/pg_cluster.h"
#include "tools/service/tests/service_fixture.h"

namespace service::testing {
namespace {

// Runs each extras test once on SQLite and once on PostgreSQL, calling the endpoints as plain
// functions with no listener between. SetUp opens the store that the parameter names and builds
// the service over it with the test keys and a clock that reads the fixture's own time. Tests
// prepare data through the store, send request text to the service, and then check the answer or
// read the store again. Promo code requests go through signedBody, which stamps them with that
// same time.
class ExtrasTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "sqlite") {
      store = openSqliteExtras((dir / "service.db").string());
    } else {
      // The cluster is shared by the whole process, so each test takes a fresh database to start
      // empty. The skip returns with store and extras still null, which is harmless because
      // GoogleTest does not run the test body after a skip in SetUp.
      PgCluster* cluster = PgCluster::shared();
      if (!cluster) GTEST_SKIP() << "PostgreSQL cases skipped: " << PgCluster::whyNot();
      store = openPgExtras(cluster->freshDatabase());
    }
    extras = std::make_unique<ExtrasService>(*store, testKeys, [this] { return now; });
  }

  // A request signed the app's way: the digest over v + t + app with the device's id.
  std::string signedBody(const std::string& action, const std::string& v, const std::string& lastField,
                         const std::string& device = "dev-1", const std::string& app = "free") {
    // For check("SPRING") from dev-1 the digest covers "SPRING1766491200free", and lastField only
    // chooses the name that carries v, "code" or "p". Values go into the body as they are, without
    // percent-encoding.
    const std::string t = std::to_string(now);
    return "action=" + action + "&hash=" + enhashdid(testKeys, v + t + app, device) + "&deviceID=" + device +
           "&t=" + t + "&app=" + app + "&" + lastField + "=" + v;
  }
  Answer check(const std::string& code, const std::string& device = "dev-1") {
    return extras->redeemGateway(signedBody("checkCode", code, "code", device));
  }

  // The order of these members matters: they are destroyed from the last to the first, so the
  // service goes before the store it was built over, and the store before the folder that holds
  // its SQLite file.
  eng::testing::TempDir dir;
  std::unique_ptr<ExtrasStore> store;
  std::unique_ptr<ExtrasService> extras;
  // The service's clock reads this on every call, so a test moves time by changing it, and the t
  // of later signed bodies moves with it.
  std::int64_t now = 1766491200;
};

TEST_P(ExtrasTest, AvailabilityCountsTheCodesLeftAndWantsTheDevicesSignature) {
  const std::string body = signedBody("checkAvailability", "ios", "p");
  EXPECT_EQ(extras->redeemGateway(body).body, "0");
  ASSERT_TRUE(store->addPromoCode("SPRING", 1));
  ASSERT_TRUE(store->addPromoCode("AUTUMN", 3));
  EXPECT_FALSE(store->addPromoCode("SPRING", 9)) << "a code is added once";
  // The answer counts codes that still have a use left, not the uses: SPRING with 1 and AUTUMN
  // with 3 give 2, not 4.
  EXPECT_EQ(extras->redeemGateway(body).body, "2");
  EXPECT_EQ(check("SPRING").body, "1");
  EXPECT_EQ(extras->redeemGateway(body).body, "1") << "SPRING is spent";

  // The hash was made over "ios", so changing the value alone breaks it and gives 403. A request
  // with no hash at all gets the same status, while an unknown action is a 400.
  std::string forged = body;
  forged.replace(forged.find("p=ios"), 5, "p=and");
  EXPECT_EQ(extras->redeemGateway(forged).status, 403);
  EXPECT_EQ(extras->redeemGateway("action=checkAvailability&p=ios").status, 403);
  EXPECT_EQ(extras->redeemGateway("action=dropTables").status, 400);
}

TEST_P(ExtrasTest, ACodeGoesOncePerDeviceUpToItsUses) {
  ASSERT_TRUE(store->addPromoCode("GIFT1", 2));
  struct Case {
    std::string device, code, answer;
  } cases[] = {{"dev-1", "GIFT1", "1"}, {"dev-1", "GIFT1", "0"}, {"dev-2", "GIFT1", "1"},
               {"dev-3", "GIFT1", "0"}, {"dev-3", "gift1", "0"}, {"dev-3", "OTHER", "0"}};
  // The rows run in order on one code with two uses. dev-1 takes the first, its second try gets
  // "0", dev-2 takes the last, and dev-3 finds none left.
  for (const auto& c : cases) EXPECT_EQ(check(c.code, c.device).body, c.answer) << c.device << " " << c.code;
  // Only successful redemptions count, so six checks leave 2 here.
  EXPECT_EQ(store->promoCodes().at(0).redeemed, 2);
}

TEST_P(ExtrasTest, ADeviceMakesTenChecksAnHour) {
  ASSERT_TRUE(store->addPromoCode("LATE1", 5));
  // A wrong code is answered with status 200 but still uses up one of the device's checks.
  for (int i = 0; i < kCodeChecksPerHour; ++i) EXPECT_EQ(check("WRONG" + std::to_string(i)).status, 200) << i;
  EXPECT_EQ(check("LATE1").status, 429) << "the eleventh check within the hour";
  EXPECT_EQ(check("LATE1", "dev-2").body, "1") << "another device is not held back";
  // One second more than an hour puts all of dev-1's earlier checks outside the window.
  now += 3601;
  EXPECT_EQ(check("LATE1").body, "1") << "an hour later";
}

TEST_P(ExtrasTest, OneAnnouncementAtATimeForItsLanguagesWithItsPicture) {
  EXPECT_EQ(extras->announcements("app_name=Plenwick&system=iOS&lang=en").body, "") << "nothing published";
  // The length is given because the picture holds NUL bytes, and a string built from the bare
  // literal would stop at the first one. It counts 8 bytes of signature, 4 of length and 4 of
  // chunk type, 16 in all.
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  store->publishAnnouncement({.title = "Old", .text = "x", .image = "old.png", .picture = "old bytes"});
  const std::int64_t id = store->publishAnnouncement(
      {.title = "New", .text = "y", .image = "new.png", .button = "Go", .iosLink = "https://example.org",
       .languages = "pt-BR,en", .picture = png});
  const nlohmann::json shown = nlohmann::json::parse(extras->announcements("app_name=P&system=iOS&lang=en").body);
  EXPECT_EQ(shown["id"], std::to_string(id));
  EXPECT_EQ(shown["title"], "New");
  EXPECT_EQ(shown["button_text"], "Go");
  EXPECT_EQ(shown["android_link"], "");
  // Old was published without a language list, yet it does not step in for a language that New
  // leaves out: publishing New retired it.
  EXPECT_EQ(extras->announcements("lang=de").body, "") << "not for German";
  EXPECT_EQ(extras->announcements("lang=pt-BR").status, 200);

  const Answer picture = extras->announcementPicture("/announcements/new.png");
  EXPECT_EQ(picture.body, png) << "the bytes as published, NULs and all";
  EXPECT_EQ(picture.contentType, "image/png");
  EXPECT_EQ(extras->announcementPicture("/announcements/old.png").body, "old bytes") << "a retired one's picture stays";
  // A picture is found only by a published name directly under the prefix, so paths with ".." or a
  // further folder are not found, just like an unknown name.
  for (const char* path : {"/announcements/../service.db", "/announcements/a/b.png", "/announcements/none.png"})
    EXPECT_EQ(extras->announcementPicture(path).status, 404) << path;

  // The result tells whether an announcement was showing, so the second call returns false.
  // Retiring keeps the record, and both are still listed at the end.
  EXPECT_TRUE(store->retireAnnouncement());
  EXPECT_FALSE(store->retireAnnouncement());
  EXPECT_EQ(extras->announcements("lang=en").body, "");
  EXPECT_EQ(store->announcements().size(), 2u);
}

TEST_P(ExtrasTest, TheGameListInItsOrderWithIconsAndRedirectsNoted) {
  EXPECT_EQ(extras->gameList("app_name=P&system=ios&adv_id=d&action=get_banners&rand=7").body, "[]");
  const std::string icon("\x89PNG\0\0", 6);
  const std::int64_t first = store->addGame({.nameEn = "ONE", .nameRu = "ОДИН", .image = "one", .ios = "https://a/1", .icon = icon});
  store->addGame({.nameEn = "TWO", .nameRu = "ДВА", .android = "https://a/2"});
  const nlohmann::json list = nlohmann::json::parse(extras->gameList("action=get_banners").body);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["name_ru"], "ОДИН");
  // The id is a JSON number here, while an announcement's id is a string.
  EXPECT_EQ(list[0]["your_app_id"], first);
  EXPECT_EQ(list[1]["image"], "");
  EXPECT_EQ(extras->gameIcon("/games/one.png").body, icon);
  // The icon's path is the game's image name plus ".png". "/games/one" lacks the ending, and the
  // game TWO was added with no image name or icon.
  for (const char* path : {"/games/one", "/games/../one.png", "/games/two.png"})
    EXPECT_EQ(extras->gameIcon(path).status, 404) << path;
  EXPECT_EQ(extras->gameList("action=redirect_save&app=1&adv_id=d&path=https://a/1&to_app=1").body, "1");
  // to_app has to be a number, so "zero" is refused.
  EXPECT_EQ(extras->gameList("action=redirect_save&app=1&adv_id=d&path=x&to_app=zero").status, 400);
  EXPECT_TRUE(store->removeGame(first));
  EXPECT_EQ(store->games().size(), 1u);
}

TEST_P(ExtrasTest, ErrorReportsTakeOneScreenshotEachAndOnlyWhenWanted) {
  const nlohmann::json off = nlohmann::json::parse(extras->errorGateway("action=getErrorStatus&game_name=P").body);
  EXPECT_EQ(off, nlohmann::json({{"error", 0}, {"send_error_reports", 0}, {"send_error_reports_android", 0},
                                 {"send_error_screenshots", 0}}));
  // "0" tells the device to send no screenshot, but the report itself is stored, which is why two
  // reports are found at the end.
  EXPECT_EQ(extras->errorGateway("action=logError&userid=0&json={}").body, "0") << "no screenshot wanted";
  store->setErrorFlags({.reportsIos = true, .screenshots = true});
  const std::string id = extras->errorGateway(R"(action=logError&userid=0&json={"errorMessage":"aamp;b"})").body;
  ASSERT_NE(id, "0");
  const std::string jpeg("\xFF\xD8\xFF\xE0rest", 8);
  // A refused upload does not use up the report's one screenshot: the real JPEG is still accepted
  // for the same id two calls later.
  EXPECT_EQ(extras->errorUpload("not a jpeg", {{"id", id}, {"action", "upload_image"}}).status, 400);
  EXPECT_EQ(extras->errorUpload(jpeg, {{"id", "1"}, {"action", "upload_image"}}).status, 404) << "report 1 wanted none";
  EXPECT_EQ(extras->errorUpload(jpeg, {{"id", id}, {"action", "upload_image"}}).body, "1");
  EXPECT_EQ(extras->errorUpload(jpeg, {{"id", id}, {"action", "upload_image"}}).status, 404) << "one screenshot a report";
  const auto reports = store->errorReports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].screenshot, jpeg);
  // The report's JSON is kept exactly as sent, with "aamp;b" left as it is.
  EXPECT_EQ(reports[1].json, R"({"errorMessage":"aamp;b"})");
}

TEST_P(ExtrasTest, TheSupportPageEscapesWhatTheQueryBrings) {
  Answer page = extras->supportPage({{"lang", "ru"}, {"game", "<script>x</script>"}, {"version", "1.0"}});
  EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
  // The page must keep this exact link whatever the query brings, while the game's name may appear
  // only in escaped form.
  EXPECT_NE(page.body.find("href=\"closewindow\""), std::string::npos);
  EXPECT_NE(page.body.find("&lt;script&gt;"), std::string::npos);
  EXPECT_EQ(page.body.find("<script>"), std::string::npos);
}

// Every test above runs once for each value, with backendName supplying the suffix of its name.
INSTANTIATE_TEST_SUITE_P(Backends, ExtrasTest, ::testing::Values("sqlite", "postgresql"), backendName);

}  // namespace
}  // namespace service::testing
