/*
 * Checks the window that asks for permission to send notifications: when it opens, what it holds,
 * how it fades and what an answer leads to. PopupsEnv joins the module to a fake push service, a
 * counter of token refreshes and a fresh settings database. A test opens the window, runs the
 * engine past the fade-in, taps a button and runs on, since the answer is stored only after the
 * press feedback. The stored answer is shared state: once it is 1, the window doesn't open again.
 */
#include "modules/online_windows/notifications_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "screens/game/tests/app_fixture.h"

namespace plenwick {
namespace {


// The platform's push service: it counts registrations and keeps the one pending listener.
struct FakePush : PushService {
  int registrations = 0;
  // Empty when nobody is waiting. A new registration replaces the one before it.
  std::function<void()> pending;
  void registerForNotifications() override { ++registrations; }
  void onceOnNotification(std::function<void()> fn) override { pending = std::move(fn); }
  void notify() {
    // The listener is taken out before it is called, so it fires once and may register a new one
    // from inside the call. The explicit null is needed because a moved-from std::function may
    // still hold something.
    auto fn = std::move(pending);
    pending = nullptr;
    if (fn) fn();
  }
};

// Declared ahead because tap in PopupsEnv uses it before its definition.
eng::Point centre(const eng::DisplayObject& o);

// An iPhone-shaped portrait screen (768 × 1024 content), a real app context and the module.
struct PopupsEnv : testing::AppFixture {
  // Declared before the module, which gets its address, so it is destroyed after it.
  FakePush push;
  int tokenRefreshes = 0;
  std::optional<Popups> popups;

  explicit PopupsEnv(const std::string& platform = "ios") : AppFixture("plenwick-popups") {
    // Set before the module is made, so the module never sees another platform.
    engine.rt.device().platform = platform;
    popups.emplace(app, &push, [this] { ++tokenRefreshes; });
  }
  ~PopupsEnv() { popups.reset(); }

  // Reads 0 when nothing has been stored, so a new database and a stored 0 look alike here.
  std::int64_t answered() { return asInt(app.db_storage->getSetting("allow_notifications_request")); }
  void tap(const eng::DisplayObject& o) {
    // Aims at the middle of the drawn bounds and not at x and y, so the tap also hits objects that
    // aren't anchored at their centre.
    eng::Point p = centre(o);
    engine.rt.touch(eng::Phase::Began, p.x, p.y);
    engine.rt.touch(eng::Phase::Ended, p.x, p.y);
  }
  // Children of the window that show `path`.
  std::vector<std::shared_ptr<eng::Image>> images(const std::string& path) const {
    // Needs an open window, because the pointer is used without a check.
    std::vector<std::shared_ptr<eng::Image>> out;
    collect(*popups->window(), path, out);
    return out;
  }
  std::vector<std::shared_ptr<eng::Text>> texts(const std::string& text) const {
    std::vector<std::shared_ptr<eng::Text>> out;
    collectTexts(*popups->window(), text, out);
    return out;
  }

 private:
  // Walks the tree depth first in child order, so matches come out from bottom to top. The kind is
  // checked before the cast, which would be undefined for another type.
  static void collect(const eng::Group& g, const std::string& path, std::vector<std::shared_ptr<eng::Image>>& out) {
    for (const auto& c : g.children()) {
      if (c->kind() == eng::Kind::Image && static_cast<eng::Image&>(*c).path() == path)
        out.push_back(std::static_pointer_cast<eng::Image>(c));
      if (c->isGroup()) collect(static_cast<const eng::Group&>(*c), path, out);
    }
  }
  // Matches the whole text, not a part of it. The title test relies on the bottom-to-top order to
  // tell a shadow from the word above it.
  static void collectTexts(const eng::Group& g, const std::string& text, std::vector<std::shared_ptr<eng::Text>>& out) {
    for (const auto& c : g.children()) {
      if (c->kind() == eng::Kind::Text && static_cast<eng::Text&>(*c).text() == text)
        out.push_back(std::static_pointer_cast<eng::Text>(c));
      if (c->isGroup()) collectTexts(static_cast<const eng::Group&>(*c), text, out);
    }
  }
};

eng::Point centre(const eng::DisplayObject& o) {
  // For the green button, 378 wide, the bounds run from 195 to 573 and the middle is 384.
  eng::Bounds b = o.contentBounds();
  return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// Takes bytes from 0 to 255 and compares them with fill channels from 0 to 1: 0xA6 is 166, so
// about 0.651.
void expectHex(const eng::DisplayObject& o, int r, int g, int b) {
  EXPECT_NEAR(o.fill.r, r / 255.0, 1e-6);
  EXPECT_NEAR(o.fill.g, g / 255.0, 1e-6);
  EXPECT_NEAR(o.fill.b, b / 255.0, 1e-6);
}

// ---------------------------------------------------------------- when it shows

struct ShowCase {
  const char* platform;
  std::optional<SettingValue> stored;  // allow_notifications_request before the call
  bool shown;
};

void PrintTo(const ShowCase& c, std::ostream* os) {
  *os << c.platform << ", stored " << (c.stored ? std::to_string(asInt(*c.stored)) : std::string("nothing"));
}

class NotificationsWindowShowTest : public ::testing::TestWithParam<ShowCase> {};

TEST_P(NotificationsWindowShowTest, OnlyOnIosWhileNeverAnswered) {
  const ShowCase& c = GetParam();
  PopupsEnv env(c.platform);
  // Left out when there is no value, so "nothing stored" is tested as a missing row and not as a
  // 0.
  if (c.stored) env.app.db_storage->setSetting("allow_notifications_request", *c.stored);
  // Counted before the call, so the check below shows that the window adds exactly one child to
  // the stage and that a refused call leaves nothing behind.
  const std::size_t before = env.engine.rt.stage().numChildren();
  env.popups->allowNotifications();
  EXPECT_EQ(env.popups->window() != nullptr, c.shown);
  EXPECT_EQ(env.engine.rt.stage().numChildren(), before + (c.shown ? 1 : 0));
}

// On iOS a missing value and a 0 both mean not yet answered, and only the stored 1 keeps the
// window away. The other platforms are tried with nothing stored, so the platform alone is what
// stops them.
INSTANTIATE_TEST_SUITE_P(Table, NotificationsWindowShowTest,
                         ::testing::Values(ShowCase{"ios", std::nullopt, true},
                                           ShowCase{"ios", SettingValue{std::int64_t{0}}, true},
                                           ShowCase{"ios", SettingValue{std::int64_t{1}}, false},
                                           ShowCase{"android", std::nullopt, false},
                                           ShowCase{"linux", std::nullopt, false}));

TEST(NotificationsWindowTest, ASecondCallWhileOpenAddsNoSecondWindow) {
  PopupsEnv env;
  env.popups->allowNotifications();
  auto first = env.popups->window();
  env.popups->allowNotifications();
  // The same object as before, so the second call neither replaces the window nor restarts it.
  EXPECT_EQ(env.popups->window(), first);
  EXPECT_EQ(env.engine.rt.stage().numChildren(), 1u);
}

TEST(NotificationsWindowTest, OpensInTheGivenParent) {
  PopupsEnv env;
  auto layer = env.engine.rt.newGroup();
  env.popups->allowNotifications(layer.get());
  ASSERT_NE(env.popups->window(), nullptr);
  EXPECT_EQ(env.popups->window()->parent(), layer.get());
}

// ---------------------------------------------------------------- contents

TEST(NotificationsWindowTest, ContentsStandWhereTheyBelong) {
  PopupsEnv env;
  env.popups->allowNotifications();
  // The middle of the 768 × 1024 screen; the places below are offsets from it.
  const double cx = 384, cy = 512;
  auto w = env.popups->window();
  ASSERT_NE(w, nullptr);

  // bottom to top: the dark layer over the whole screen, then the window
  auto dark = w->child(0);
  EXPECT_EQ(dark->kind(), eng::Kind::Rect);
  EXPECT_DOUBLE_EQ(dark->width(), 768);
  EXPECT_DOUBLE_EQ(dark->height(), 1024);
  EXPECT_DOUBLE_EQ(dark->x, cx);
  EXPECT_DOUBLE_EQ(dark->y, cy);
  EXPECT_DOUBLE_EQ(dark->alpha, 0.7);
  expectHex(*dark, 0x01, 0x14, 0x19);
  // Index 1 holds only while the dark layer is still at 0. No time has run yet, so the fade-in
  // hasn't taken it away.
  auto popup = std::static_pointer_cast<eng::Image>(w->child(1));
  EXPECT_EQ(popup->path(), "images/about/popup.png");
  EXPECT_NEAR(popup->width(), 732.16, 1e-9);
  EXPECT_NEAR(popup->height(), 732.16, 1e-9);
  EXPECT_DOUBLE_EQ(popup->x, cx);
  EXPECT_DOUBLE_EQ(popup->y, cy);

  const char* suits[4] = {"images/masti-bubi.png", "images/masti-kresti.png", "images/masti-chervi.png",
                          "images/masti-piki.png"};
  double lastX = 0;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(suits[i]);
    auto s = env.images(suits[i]);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_DOUBLE_EQ(s[0]->width(), 58);
    EXPECT_DOUBLE_EQ(s[0]->height(), 59);
    EXPECT_DOUBLE_EQ(s[0]->xScale, 0.55);
    EXPECT_DOUBLE_EQ(s[0]->y, cy - 275);
    // The first suit has no left neighbour to measure from.
    if (i > 0) {
      EXPECT_DOUBLE_EQ(s[0]->x - lastX, 42);
    }
    lastX = s[0]->x;
  }
  // With steps of 42 the centres are 321, 363, 405 and 447, and the outer two add up to 768, twice
  // the middle.
  EXPECT_DOUBLE_EQ(env.images(suits[0])[0]->x + env.images(suits[3])[0]->x, 2 * cx);  // a centred row

  auto panel = env.images("images/about/notification-items-bg.png");
  ASSERT_EQ(panel.size(), 1u);
  EXPECT_DOUBLE_EQ(panel[0]->width(), 461);
  EXPECT_DOUBLE_EQ(panel[0]->height(), 254);
  EXPECT_DOUBLE_EQ(panel[0]->y, cy + 25);
  EXPECT_EQ(env.images("images/about/point.png").size(), 3u);

  auto green = env.images("images/about/btn-green.png");
  ASSERT_EQ(green.size(), 1u);
  EXPECT_DOUBLE_EQ(green[0]->width(), 378);
  EXPECT_DOUBLE_EQ(green[0]->height(), 138);
  // Compared by its bounds, since the button's own x and y need not be its middle.
  eng::Point g = centre(*green[0]);
  EXPECT_DOUBLE_EQ(g.x, cx);
  EXPECT_DOUBLE_EQ(g.y, cy + 234);

  auto close = env.images("images/about/close-btn.png");
  ASSERT_EQ(close.size(), 1u);
  EXPECT_DOUBLE_EQ(close[0]->width(), 64);
  EXPECT_DOUBLE_EQ(close[0]->x, cx + 229);
  EXPECT_DOUBLE_EQ(close[0]->y, cy - 295);
}

TEST(NotificationsWindowTest, TextsCarryTheirTranslationsSizesAndColours) {
  PopupsEnv env;
  env.popups->allowNotifications();

  auto heading = env.texts("Be the first to know about:");
  // Exactly one match also shows that this line has no shadow copy, unlike the words of the title.
  ASSERT_EQ(heading.size(), 1u);
  EXPECT_DOUBLE_EQ(heading[0]->style().size, 30);
  expectHex(*heading[0], 0xFF, 0xA6, 0x00);
  for (const char* item : {"New card decks", "Updates and news", "Gifts and promo codes"}) {
    SCOPED_TRACE(item);
    auto line = env.texts(item);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_DOUBLE_EQ(line[0]->style().size, 30.5);
    expectHex(*line[0], 0xD3, 0xC0, 0x98);
  }
  auto sure = env.texts("Sure!");
  ASSERT_EQ(sure.size(), 1u);
  EXPECT_DOUBLE_EQ(sure[0]->style().size, 32);
  expectHex(*sure[0], 0xCE, 0xF2, 0x9B);
}

TEST(NotificationsWindowTest, TitleIsLaidOutWordByWordAndCentred193Above) {
  PopupsEnv env;
  env.popups->allowNotifications();
  // "Allow notifications?" is two words, each with a black shadow shifted by 1.5
  auto allow = env.texts("Allow");
  ASSERT_EQ(allow.size(), 2u);  // the shadow, then the word above it
  auto shadow = allow[0], word = allow[1];
  EXPECT_EQ(word->style().font, "PTSansCaptionBold");
  EXPECT_DOUBLE_EQ(word->style().size, 42);
  expectHex(*word, 221, 205, 189);
  expectHex(*shadow, 0, 0, 0);
  EXPECT_DOUBLE_EQ(shadow->x - word->x, 1.5);
  EXPECT_DOUBLE_EQ(shadow->y - word->y, 1.5);
  // The parent comes as a plain pointer. shared_from_this joins the ownership that already exists,
  // where a new shared_ptr made from it would delete the group a second time.
  auto title = std::static_pointer_cast<eng::Group>(word->parent()->shared_from_this());
  eng::Bounds box = title->contentBounds();
  // The height is measured on the drawn bounds, which include the shadows, and must be centred on
  // 512 - 193 = 319.
  EXPECT_NEAR((box.yMin + box.yMax) / 2, 512 - 193, 1e-9);
  // The group's x is the left edge of the block: 384 - 175 = 209.
  EXPECT_DOUBLE_EQ(title->x, 384 - 175);  // a block 350 wide centred on the window
}

// ---------------------------------------------------------------- fading and answering

TEST(NotificationsWindowTest, FadesInThenLetsTouchesThrough) {
  PopupsEnv env;
  // Added before the window, so it lies below it. The touch at (100, 100) also misses the popup
  // image, which begins at about y 146, so only the dark layer can stop it.
  auto beneath = env.engine.rt.newRect(nullptr, 100, 100, 200, 200);
  int beneathTouches = 0;
  beneath->addTouchListener([&](eng::TouchEvent&) { return ++beneathTouches, true; });
  env.popups->allowNotifications();
  auto w = env.popups->window();
  EXPECT_DOUBLE_EQ(w->alpha, 0);
  env.engine.run(250);
  // Halfway through a fade of about 500; the tolerance allows for the size of the engine's steps.
  EXPECT_NEAR(w->alpha, 0.5, 0.05);
  env.engine.rt.touch(eng::Phase::Began, 100, 100);
  env.engine.rt.touch(eng::Phase::Ended, 100, 100);
  EXPECT_EQ(beneathTouches, 0);  // the dark layer swallows them
  EXPECT_EQ(eng::toJson(env.popups->dump())["swallowsTouches"], true);
  env.engine.run(260);
  EXPECT_DOUBLE_EQ(w->alpha, 1);
  EXPECT_EQ(eng::toJson(env.popups->dump())["swallowsTouches"], false);
  // The dark layer is gone from the tree and not just invisible, so another object now stands at
  // index 0.
  EXPECT_NE(w->child(0)->kind(), eng::Kind::Rect);
  env.engine.rt.touch(eng::Phase::Began, 100, 100);
  env.engine.rt.touch(eng::Phase::Ended, 100, 100);
  // Both the began and the ended phase arrive, which makes two.
  EXPECT_EQ(beneathTouches, 2);
  EXPECT_NE(env.popups->window(), nullptr);  // the window itself stays until answered
}

struct AnswerCase {
  const char* label;
  // True taps the agreeing button, false the close button.
  bool green;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.label; }

class NotificationsWindowAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(NotificationsWindowAnswerTest, AnswerIsStoredAndTheWindowFadesOut) {
  const AnswerCase& c = GetParam();
  PopupsEnv env;
  env.popups->allowNotifications();
  // Past the end of the fade-in, so the tap meets a fully shown window.
  env.engine.run(600);
  // Held so that its alpha and removal can still be read after the module has let go of the
  // window.
  auto w = env.popups->window();
  env.tap(*(c.green ? env.popups->greenButton() : env.popups->closeButton()));
  EXPECT_EQ(env.engine.audio.played().back(), "snd/click.mp3");
  env.engine.run(280);
  EXPECT_EQ(env.answered(), 0);  // the action waits for the press feedback
  env.engine.run(40);
  EXPECT_EQ(env.answered(), 1);
  // Closing counts as an answer too and stores the same 1, but only agreeing registers for
  // notifications and leaves a listener waiting.
  EXPECT_EQ(env.push.registrations, c.green ? 1 : 0);
  EXPECT_EQ(env.push.pending != nullptr, c.green);
  // Now at 320 + 230 = 550 after the tap, near the middle of the fade-out. A further 300 takes it
  // past the end, where the window is removed.
  env.engine.run(230);
  EXPECT_GT(w->alpha, 0.3);
  EXPECT_LT(w->alpha, 0.7);
  EXPECT_FALSE(w->isRemoved());
  env.engine.run(300);
  EXPECT_TRUE(w->isRemoved());
  EXPECT_EQ(env.popups->window(), nullptr);
  // answered once per installation
  env.popups->allowNotifications();
  EXPECT_EQ(env.popups->window(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Buttons, NotificationsWindowAnswerTest,
                         ::testing::Values(AnswerCase{"green", true}, AnswerCase{"close", false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.label); });

TEST(NotificationsWindowTest, FirstNotificationAfterAgreeingRefreshesThePushTokenOnce) {
  PopupsEnv env;
  env.popups->allowNotifications();
  env.engine.run(600);
  env.tap(*env.popups->greenButton());
  env.engine.run(320);
  // Agreeing alone refreshes nothing; the refresh waits for the first notification.
  EXPECT_EQ(env.tokenRefreshes, 0);
  env.push.notify();
  // The listener was used up by the first call, so this one finds nothing to run.
  env.push.notify();
  EXPECT_EQ(env.tokenRefreshes, 1);
}

TEST(NotificationsWindowTest, PressesWhileFadingOutAnswerNothingMore) {
  PopupsEnv env;
  env.popups->allowNotifications();
  env.engine.run(600);
  env.tap(*env.popups->greenButton());
  env.engine.run(350);  // answered; the window fades out
  // The button is still there during the fade-out and can be hit, so the module itself has to
  // ignore a press once an answer is in.
  env.tap(*env.popups->greenButton());
  env.engine.run(320);
  EXPECT_EQ(env.push.registrations, 1);
}

TEST(NotificationsWindowTest, AnswerDuringTheFadeInStillRemovesTheWindow) {
  PopupsEnv env;
  env.popups->allowNotifications();
  // The fade-in is far from over, and the dark layer still swallows touches meant for what lies
  // beneath, yet the window's own buttons must work.
  env.engine.run(50);
  env.tap(*env.popups->closeButton());
  // 320 for the press feedback and 520 for the fade-out. The fade-in would have ended within this
  // time, and it must not bring the window back or keep it from being removed.
  env.engine.run(320 + 520);
  EXPECT_EQ(env.popups->window(), nullptr);
  EXPECT_EQ(env.answered(), 1);
}

TEST(NotificationsWindowTest, WithoutAPushServiceAgreeingStillStoresTheAnswer) {
  PopupsEnv env;
  // Replaces the module made by the environment; emplace destroys the old one first. The push
  // service may be null, and then agreeing only stores the answer.
  env.popups.emplace(env.app, nullptr, [] {});
  env.popups->allowNotifications();
  env.engine.run(600);
  env.tap(*env.popups->greenButton());
  env.engine.run(320);
  EXPECT_EQ(env.answered(), 1);
}

}  // namespace
}  // namespace plenwick
