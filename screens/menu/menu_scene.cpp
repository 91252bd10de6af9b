// The main menu scene built: its layers, each entry's content and the online seams it calls
// (what its buttons and keys do is in menu_scene_actions.cpp).
#include "screens/menu/menu_scene.h"

#include <ctime>

#include "screens/menu/menu_layout.h"
#include "screens/menu/menu_scene_impl.h"
#include "screens/menu/menu_tuning.h"
#include "screens/menu/menu_view.h"
#include "engine/core/events.h"
#include "engine/core/runtime.h"
#include "modules/tamberlo/tamberlo.h"

namespace plenwick::menu_scene {

namespace {

namespace t = menu_tuning;

// Today as the announcement's "do not show" setting writes it: year, month and day joined by
// hyphens without leading zeros.
std::string dayText(std::int64_t epochSeconds) {
  std::time_t s = static_cast<std::time_t>(epochSeconds);
  std::tm tm{};
  localtime_r(&s, &tm);
  return std::to_string(tm.tm_year + 1900) + "-" + std::to_string(tm.tm_mon + 1) + "-" + std::to_string(tm.tm_mday);
}

}  // namespace


void MenuScene::create(eng::Group& view, const eng::SceneParams&) {
  tamberlo::Display& display = app_.tamberlo->display();
  const char* names[6] = {"menu background layer", "menu panel layer",    "menu windows layer",
                          "menu settings layer",   "menu overlay layer",  "menu rate layer"};
  std::shared_ptr<eng::Group>* layers[6] = {&backgroundLayer_, &panelLayer_,   &windowsLayer_,
                                            &settingsLayer_,   &overlayLayer_, &rateLayer_};
  for (int i = 0; i < 6; ++i) {
    *layers[i] = display.newGroup(&view);
    (*layers[i])->name = names[i];
  }
  // the front's buttons act one at a time: two quick taps never start a game and open the collection
  backgroundLayer_->ext<PressGate>();
  panels_ = std::make_unique<MenuPanels>(app_, *panelLayer_, options_.links.site);
  // the push service arrives with the online modules; until then agreeing only records the answer
  popups_ = std::make_unique<Popups>(app_, nullptr, options_.online.updatePushToken);
}

void MenuScene::show(eng::ScenePhase phase, const eng::SceneParams& params) {
  if (phase == eng::ScenePhase::Will) enter(params);
  else afterEntry();
}

void MenuScene::enter(const eng::SceneParams& params) {
  app_.cur_app_state = AppState::Menu;
  app_.currentScene = "menu";
  params_ = params;
  lang_ = asText(app_.settings().get("lang"));
  running_ = true;
  quitPending_ = false;
  mainMenu();
  orientationListener_ = rt_.addOrientationListener([this](const std::string&) { onOrientation(); });
  app_.screenDumps["menu"] = menuDumper([this] { return dumpInput(); });
}

// Once the menu is in: the scenes left behind go, so the game and the collection are built afresh
// when entered next (removing them while the menu's entry still runs would pull the outgoing view
// from under its transition), and the timers start.
void MenuScene::afterEntry() {
  if (!running_) return;
  eng::SceneManager& scenes = rt_.scenes();
  for (const char* name : {"loader", "collections", "game"}) scenes.removeScene(name);
  scenes.removeHidden();

  app_.timers().performWithDelay(t::kBackKeyArm, [this](const eng::TimerEvent&) {
    if (running_ && keyListener_ == 0)
      keyListener_ = rt_.addKeyListener([this](const eng::KeyEvent& e) { return onKey(e); });
  });
  const bool fromScene = !params_.empty();
  const auto& o = options_.online;
  if (fromScene && o.announcementWaiting && o.announcementWaiting() &&
      asText(app_.settings().get("doNotShowAnnounces")) != dayText(app_.now())) {
    app_.timers().performWithDelay(t::kAnnouncementDelay, [this](const eng::TimerEvent&) {
      if (running_ && options_.online.showAnnouncement) options_.online.showAnnouncement(*overlayLayer_);
    });
  }
  app_.timers().performWithDelay(t::kLanguageCheck, [this](const eng::TimerEvent&) { checkLanguage(); }, 0,
                                 "menuLanguage");
}

// ---------------------------------------------------------------- MainMenu

void MenuScene::emptyLayers(bool keepSettings) {
  if (!keepSettings && settings_ && settings_->open()) settings_->remove();
  for (auto* layer : {&backgroundLayer_, &panelLayer_, &rateLayer_, &settingsLayer_}) {
    if (keepSettings && layer == &settingsLayer_) continue;
    rt_.tweens().cancelAll(layer->get());
    (*layer)->removeAll();
    (*layer)->alpha = 1;
  }
  backgroundLayer_->ext<PressGate>().pressing = false;  // a press whose button went never completes
  panels_->forget();
}

void MenuScene::mainMenu(bool keepSettings) {
  emptyLayers(keepSettings);
  app_.cur_app_state = AppState::Menu;
  const MenuPlacement p = placeMenuNow(app_);
  landscape_ = p.landscape;
  builtW_ = app_.screen.W;
  builtH_ = app_.screen.H;

  MenuActions actions;
  actions.startGame = [this] { leaveTo("game"); };
  actions.openCollection = [this] { leaveTo("collections"); };
  actions.openSettings = [this] { openSettings(); };
  actions.social = [this](const std::string& name) { onRowButton(name); };
  buttons_ = buildMenuFront(app_, *backgroundLayer_, p, actions);
  const int newGames = options_.online.newGamesCount ? options_.online.newGamesCount() : 0;
  for (auto& b : showSocial(app_, *backgroundLayer_, p, actions, newGames)) buttons_.push_back(std::move(b));
  onlineCalls();
  if (asInt(app_.settings().get("games")) >= 1) popups_->allowNotifications(windowsLayer_.get());
  if (keepSettings && settings_) settings_->fitScreen();
}

// MainMenu's calls into the online modules, each a seam until its module exists.
void MenuScene::onlineCalls() {
  const auto& o = options_.online;
  if (o.closeWebPopup) o.closeWebPopup();
  SettingsPort& s = app_.settings();
  if (asInt(s.get("rated")) == 0 && asInt(s.get("games")) > 5 && o.showRatingPrompt)
    o.showRatingPrompt(*rateLayer_, app_.fontsBase.serifBold, options_.storeId, "zarnith");
  overlayLayer_->x = app_.screen.W / 2;
  overlayLayer_->y = app_.screen.H / 2;
  overlayLayer_->xScale = overlayLayer_->yScale = landscape_ ? 1 : 0.78;
  if (o.addPromoCodeButton)
    o.addPromoCodeButton(*backgroundLayer_, app_.calculateAdaptivePosition(app_.screen.W - 250, app_.screen.W - 440), 0,
                         *rateLayer_);
}

}  // namespace plenwick::menu_scene

namespace plenwick {

std::unique_ptr<eng::Scene> makeMenuScene(AppContext& app, MenuOptions options) {
  return std::make_unique<menu_scene::MenuScene>(app, std::move(options));
}

}  // namespace plenwick
