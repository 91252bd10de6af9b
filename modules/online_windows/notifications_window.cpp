/*
 * Builds a modal window that asks an iOS player to allow notifications, and stores that it was
 * answered. Opening passes three guards, builds the layers from back to front in one group and
 * fades that group in. Both buttons share one touch handler: a release starts the press feedback,
 * and the completion that follows gives the answer. The answer is saved first, then the push
 * service is registered if the player agreed, and the window fades out and is removed. The module
 * holds the window weakly; the display tree keeps it alive.
 */
#include "modules/online_windows/notifications_window.h"

#include <utility>

#include "modules/tamberlo/display_helpers.h"
#include "modules/tamberlo/object_extras.h"
#include "engine/core/runtime.h"
#include "modules/tamberlo/tamberlo.h"
#include "storage/game_database.h"

namespace plenwick {

namespace {

// Read before opening and written on either answer, so both places must use the same key.
constexpr const char* kAnsweredKey = "allow_notifications_request";
constexpr double kFadeMs = 500;
constexpr double kWindowSide = 512 * 1.43;  // 732.16

const char* const kSuits[4] = {"images/masti-bubi.png", "images/masti-kresti.png", "images/masti-chervi.png",
                               "images/masti-piki.png"};
const char* const kItems[3] = {"allow_notifications_item1", "allow_notifications_item4",
                               "allow_notifications_item5"};

// The panel's heading and lines inside its 461 × 254 box, whose centre is 25 below the window's.
constexpr double kPanelY = 25;
// Offsets from the window's centre: the heading stands at -70 and the three lines at -22, 26 and
// 74, inside a box that reaches from -102 to 152.
constexpr double kHeadingY = kPanelY - 95;
constexpr double kFirstItemY = kPanelY - 47;
constexpr double kItemStep = 48;
constexpr double kBulletX = -170;
constexpr double kItemTextX = -145;

// A removed group can still be held by someone, so a live pointer alone does not prove that the
// window is on screen.
bool isOpen(const std::shared_ptr<eng::Group>& w) { return w && !w->isRemoved(); }

std::shared_ptr<eng::Text> caption(tamberlo::Display& display, eng::Group& parent, const std::string& text, double x,
                                   double y, double size, const char* hex) {
  eng::TextStyle style;
  style.font = PTSANSCAPTION;
  style.size = size;
  auto t = display.newText(&parent, text, x, y, style);
  tamberlo::hexColor(*t, hex);
  return t;
}

}  // namespace

Popups::Popups(AppContext& app, PushService* push, std::function<void()> updatePushToken)
    : app_(app), push_(push), updatePushToken_(std::move(updatePushToken)) {}

Popups::~Popups() {
  // the window's handlers refer to this module
  if (auto w = window()) {
    // Fades are cancelled before the group goes, so none is left running on a removed window.
    app_.rt.tweens().cancelAll(w.get());
    w->removeSelf();
  }
}

std::shared_ptr<eng::Group> Popups::window() const {
  auto w = window_.lock();
  return isOpen(w) ? w : nullptr;
}

// The checks run from platform to saved answer to open window, and the first that fails leaves the
// screen as it was.
void Popups::allowNotifications(eng::Group* parent) {
  if (app_.rt.device().platform != "ios") return;
  SettingValue answered = app_.db_storage->getSetting(kAnsweredKey);
  // A missing value, or one that is not an integer, counts as not yet answered.
  if (isInt(answered) && asInt(answered) == 1) return;
  // a redrawn menu asks again; one window is enough
  if (window()) return;

  tamberlo::Display& display = app_.tamberlo->display();
  const double W = app_.rt.content().width, H = app_.rt.content().height;
  const double cx = W / 2, cy = H / 2;
  auto w = display.newGroup(parent);
  w->name = "notifications window";
  window_ = w;
  // The flag belongs to one window; left over from an earlier one, it would make both buttons of
  // this one do nothing.
  answered_ = false;

  auto dark = display.newRect(w.get(), cx, cy, W, H);
  tamberlo::hexColor(*dark, "011419");
  dark->alpha = 0.7;
  // Returning true marks the touch as handled, which keeps it from the menu beneath.
  dark->addTouchListener([](eng::TouchEvent&) { return true; });
  dark->addTapListener([](eng::TapEvent&) { return true; });
  dark_ = dark;

  auto popup = display.newImageRect(w.get(), "images/about/popup.png", kWindowSide, kWindowSide);
  popup->x = cx;
  popup->y = cy;

  buildSuits(*w, cx, cy);
  buildTitle(*w, cx, cy);
  buildPanel(*w, cx, cy);
  buildGreenButton(*w, cx, cy);
  buildCloseButton(*w, cx, cy);

  // once the window is in, the screen beneath takes touches again
  w->alpha = 0;
  eng::TweenParams fade;
  fade.time = kFadeMs;
  // Held weakly because the window, and the dark layer with it, may be gone before the fade ends.
  std::weak_ptr<eng::DisplayObject> weakDark = dark;
  fade.onComplete = [weakDark](eng::DisplayObject&) {
    if (auto d = weakDark.lock()) d->removeSelf();
  };
  app_.rt.tweens().to(w, {{eng::Prop::Alpha, 1}}, std::move(fade));
}

void Popups::buildSuits(eng::Group& w, double cx, double cy) {
  tamberlo::Display& display = app_.tamberlo->display();
  for (int i = 0; i < 4; ++i) {
    auto suit = display.newImageRect(&w, kSuits[i], 58, 59);
    // The factor i - 1.5 centres the row: the four suits stand at -63, -21, 21 and 63 from cx.
    suit->x = cx + (i - 1.5) * 42;
    suit->y = cy - 275;
    tamberlo::setScale(*suit, 0.55);
  }
}

void Popups::buildTitle(eng::Group& w, double cx, double cy) {
  tamberlo::TextBreakerParams params;
  params.size = 42;
  params.font = PTSANSCAPTION;
  params.color = {221, 205, 189};
  params.replacecolor = tamberlo::Rgba255{255, 197, 41};
  params.shadow = tamberlo::Rgba255{0, 0, 0, 1};
  params.shadowShiftX = 1.5;
  params.shadowShiftY = 1.5;
  params.width = 350;
  params.wordspacing = 4;
  params.lineheight = 41;
  params.align = eng::TextAlign::Center;
  auto title = app_.tamberlo->display().newGroup(&w);
  title->name = "notifications title";
  app_.tamberlo->textBreaker(app_.text("allow_notifications"), *title, params);
  title->x = cx - params.width / 2;
  // The height is known once textBreaker has filled the group, so this comes last. It keeps the
  // middle of the title at cy - 193 however many lines the translation takes: a title 82 high
  // starts at cy - 234.
  title->y = cy - 193 - title->height() / 2;
}

void Popups::buildPanel(eng::Group& w, double cx, double cy) {
  tamberlo::Display& display = app_.tamberlo->display();
  auto panel = display.newImageRect(&w, "images/about/notification-items-bg.png", 461, 254);
  panel->x = cx;
  panel->y = cy + kPanelY;
  caption(display, w, app_.text("know_when"), cx, cy + kHeadingY, 30, "FFA600");
  for (int i = 0; i < 3; ++i) {
    const double y = cy + kFirstItemY + i * kItemStep;
    auto bullet = display.newImageRect(&w, "images/about/point.png", 27, 31);
    bullet->x = cx + kBulletX;
    bullet->y = y;
    auto line = caption(display, w, app_.text(kItems[i]), cx + kItemTextX, y, 30.5, "D3C098");
    // Anchored at the left edge, so lines of different length all begin at the same x beside their
    // bullets.
    line->anchorX = 0;
  }
}

void Popups::buildGreenButton(eng::Group& w, double cx, double cy) {
  tamberlo::Display& display = app_.tamberlo->display();
  // the image first, so the press flashes it and hands it the completion
  auto group = display.newGroup(&w);
  group->x = cx;
  group->y = cy + 234;
  auto image = display.newImageRect(group.get(), "images/about/btn-green.png", 378, 138);
  caption(display, *group, app_.text("sure") + "!", 0, 0, 32, "CEF29B");
  // The group owns the image and the image owns this listener; a strong pointer here would close a
  // cycle and keep the group alive.
  std::weak_ptr<eng::DisplayObject> weakGroup = group;
  image->addTouchListener([this, weakGroup](eng::TouchEvent& e) {
    return onButtonTouch(e, true, weakGroup.lock());
  });
  green_ = image;
}

void Popups::buildCloseButton(eng::Group& w, double cx, double cy) {
  auto close = app_.tamberlo->display().newImageRect(&w, "images/about/close-btn.png", 64, 64);
  close->x = cx + 229;
  close->y = cy - 295;
  close->addTouchListener([this](eng::TouchEvent& e) {
    // The cross stands alone, so it is itself the object that gets pushed.
    return onButtonTouch(e, false, e.target ? e.target->shared_from_this() : nullptr);
  });
  close_ = close;
}

// Runs twice for one press. The release locks the target, so a second release cannot start another
// push, and the Completed phase then delivers the answer. Touches in other phases are swallowed
// too.
bool Popups::onButtonTouch(eng::TouchEvent& e, bool agreed, const std::shared_ptr<eng::DisplayObject>& pushed) {
  if (e.phase == eng::Phase::Ended && e.target && pushed && tamberlo::isUnlocked(*e.target)) {
    tamberlo::setLocked(*e.target, true);
    app_.tamberlo->push(pushed);
    app_.sounds.soundClick();
  } else if (e.phase == eng::Phase::Completed) {
    answer(agreed);
  }
  return true;
}

void Popups::answer(bool agreed) {
  // the window is answered once, also while it fades out
  if (answered_) return;
  answered_ = true;
  // Stored for a refusal as well, so the question does not return at the next start.
  app_.db_storage->setSetting(kAnsweredKey, std::int64_t{1});
  if (agreed && push_) {
    // The listener takes its own copy of the callback instead of this, since the notification may
    // come after the module is destroyed.
    std::function<void()> refresh = updatePushToken_;
    // Listening starts before the registration, so an event that the registration sets off is not
    // missed.
    push_->onceOnNotification([refresh] {
      if (refresh) refresh();
    });
    push_->registerForNotifications();
  }
  fadeOutAndRemove();
}

void Popups::fadeOutAndRemove() {
  auto w = window();
  if (!w) return;
  app_.rt.tweens().cancelAll(w.get());  // an answer may come while the window still fades in
  eng::TweenParams fade;
  fade.time = kFadeMs;
  // Works on the object the tween hands over and captures nothing, so it does not depend on this
  // module.
  fade.onComplete = [](eng::DisplayObject& o) { o.removeSelf(); };
  app_.rt.tweens().to(w, {{eng::Prop::Alpha, 0}}, std::move(fade));
}

}  // namespace plenwick
