#include "modules/rategame/rate_game.h"

#include <utility>

#include "engine/core/runtime.h"
#include "modules/online/service_probe.h"
#include "modules/online_windows/window_kit.h"
#include "modules/rategame/rate_texts.h"
#include "modules/rategame/support_page.h"
#include "modules/tamberlo/tamberlo.h"
#include "modules/tamberlo/timer_registry.h"
#include "base/setting_value.h"

namespace plenwick::rategame {

namespace {

constexpr double kProbeDelay = 100;        // ms after show, as the menu's build settles
constexpr double kVeilAlpha = 0.7;
constexpr double kWindowW = 520, kWindowH = 386;
constexpr double kLineSize = 26, kLineTop = -112, kLineStep = 34;
constexpr double kAreaSide = 150, kAreaY = 48, kAreaApart = 160;
constexpr double kLabelSize = 22, kLabelBelow = 92;
constexpr double kCloseSide = 60;
constexpr double kFadeOut = 500;  // the tween library's default
const eng::Color kCream{0.965f, 0.906f, 0.784f, 1}, kGold{1, 0.827f, 0.42f, 1};

}  // namespace

RateGame::RateGame(AppContext& app, RateFacts facts)
    : app_(app), facts_(std::move(facts)), lang_(windowLanguage(facts_.uiLanguage)) {}

void RateGame::show(eng::Group& group, const std::string& font, const std::string&, const std::string& gamename,
                    bool forcedSupport) {
  auto target = std::static_pointer_cast<eng::Group>(group.shared_from_this());
  std::weak_ptr<eng::Group> weakGroup = target;
  app_.timers().performWithDelay(kProbeDelay, [this, weakGroup, font, gamename, forcedSupport](const eng::TimerEvent&) {
    online::probeService(app_.http, facts_.mainHost, [this, weakGroup, font, gamename, forcedSupport] {
      auto layer = weakGroup.lock();
      if (!layer || layer->isRemoved()) return;  // the menu was left meanwhile
      app_.cur_app_state = AppState::Window;
      app_.sounds.soundClick();
      if (forcedSupport) openSupport(gamename);
      else drawWindow(*layer, font, gamename);
    });
  });
}

void RateGame::drawWindow(eng::Group& layer, const std::string& font, const std::string& gamename) {
  // a menu rebuilt twice before the answers came asks twice; one window is enough
  if (auto old = window_.lock()) app_.tamberlo->display().remove(old);
  tamberlo::Display& display = app_.tamberlo->display();
  auto window = display.newGroup(&layer);
  window->name = "rate window";
  window_ = window;
  targets_.clear();
  ++windowsShown_;
  online_windows::addVeil(app_, *window, kVeilAlpha);

  auto frame = display.newGroup(window.get());
  frame->x = app_.screen.W / 2;
  frame->y = app_.screen.H / 2;
  display.newImageRect(frame.get(), "modules/rategame/ratewindow.png", kWindowW, kWindowH);
  const eng::TextStyle lineStyle{font, kLineSize, 0, eng::TextAlign::Center};
  for (int i = 0; i < 3; ++i) {
    auto line = display.newText(frame.get(), rateText(lang_, "rate_text" + std::to_string(i + 1)), 0,
                                kLineTop + i * kLineStep, lineStyle);
    line->fill = kCream;
  }
  addAnswer(*frame, "rate_bad", -kAreaApart, font, gamename);
  addAnswer(*frame, "rate_normal", 0, font, gamename);
  addAnswer(*frame, "rate_good", kAreaApart, font, gamename);

  const eng::Point cross = online_windows::closeCrossOffset(kWindowW, kWindowH);
  auto close = online_windows::addTapArea(app_, *frame, cross.x, cross.y, kCloseSide, kCloseSide);
  close->name = "rate close";
  online_windows::onRelease(close, [this] {
    app_.sounds.soundClick();
    app_.cur_app_state = AppState::Menu;
    app_.settings().set("rated", std::int64_t{1});
    closeWindow();
  });
  targets_.push_back({"close", close});
  online_windows::fadeIn(app_, window);
}

void RateGame::addAnswer(eng::Group& frame, const std::string& key, double x, const std::string& font,
                         const std::string& gamename) {
  auto area = online_windows::addTapArea(app_, frame, x, kAreaY, kAreaSide, kAreaSide);
  area->name = key;
  online_windows::onRelease(area, [this, key, gamename] { answer(key, gamename); });
  targets_.push_back({key, area});
  auto label = app_.tamberlo->display().newText(&frame, rateText(lang_, key), x, kAreaY + kLabelBelow,
                                                {font, kLabelSize, 0, eng::TextAlign::Center});
  label->fill = kGold;
}

// Every answer is final: `rated` is set first, so a window closed by a crash is not shown again.
void RateGame::answer(const std::string& key, const std::string& gamename) {
  app_.settings().set("rated", std::int64_t{1});
  if (key == "rate_bad") {
    openSupport(gamename);
  } else if (online::isOpenableLink(facts_.storePage)) {
    lastOpened_ = facts_.storePage;
    app_.rt.native().openURL(facts_.storePage);
  }
  app_.sounds.soundClick();
  closeWindow();
}

void RateGame::openSupport(const std::string& gamename) {
  const std::string url = supportPageUrl(
      facts_.mainHost, {.lang = lang_, .game = gamename, .deviceId = facts_.supportDeviceId, .version = facts_.appVersion});
  lastOpened_ = url;
  if (facts_.hasWebView) {
    supportPage_ = url;
    return;
  }
  // no web view on this platform: the browser shows the page, and the app is back on its menu at once
  if (online::isOpenableLink(url)) app_.rt.native().openURL(url);
  app_.cur_app_state = AppState::Menu;
}

void RateGame::closeWebPopup() {
  if (supportPage_.empty()) return;
  supportPage_.clear();
  app_.cur_app_state = AppState::Menu;
}

void RateGame::closeWindow() {
  targets_.clear();
  if (auto window = window_.lock()) online_windows::fadeOutAndRemove(app_, window, kFadeOut);
  window_.reset();
}

eng::DumpValue RateGame::dump() const {
  eng::DumpValue targets = eng::DumpValue::array();
  for (const auto& [name, object] : targets_)
    if (auto d = online_windows::dumpTarget(name, object)) targets.push(std::move(*d));
  auto window = window_.lock();
  return eng::DumpValue::object()
      .set("open", window && !window->isRemoved())
      .set("lang", lang_)
      .set("windowsShown", windowsShown_)
      .set("targets", std::move(targets))
      .set("supportPage", supportPage_)
      .set("lastOpened", lastOpened_);
}

}  // namespace plenwick::rategame
