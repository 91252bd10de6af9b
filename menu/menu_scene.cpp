/*
 * Builds the main menu and runs it from entry to exit. The first phase of show goes through enter
 * to mainMenu, which fills the layers, and the second starts the timers once the menu is in.
 * mainMenu is also the way to rebuild: turning the device, a changed language and the back key can
 * all lead to it. running_ ties the parts together: enter sets it, stopHandlers clears it, and
 * callbacks that fire late check it before they touch the menu. Optional hooks from the options
 * are tested before the scene calls them.
 */
#include "menu/menu_scene.h"

#include <ctime>

#include "game/notifications_window.h"
#include "menu/menu_dump.h"
#include "menu/menu_layout.h"
#include "menu/menu_tuning.h"
#include "menu/menu_view.h"
#include "menu/panels.h"
#include "engine/core/events.h"
#include "engine/core/runtime.h"
#include "l10n/localisation.h"
#include "l10n/translation.h"
#include "modules/tamberlo/tamberlo.h"
#include "storage/settings_store.h"

namespace plenwick {

namespace {

namespace t = menu_tuning;

// Today as the announcement's "do not show" setting writes it: year, month and day joined by
// hyphens without leading zeros.
std::string dayText(std::int64_t epochSeconds) {
  // The day is taken in the device's local time zone. tm_year counts from 1900 and tm_mon from 0,
  // so 124, 2 and 7 become "2024-3-7". The result is compared as text, so a zero-padded month or
  // day would not match.
  std::time_t s = static_cast<std::time_t>(epochSeconds);
  std::tm tm{};
  localtime_r(&s, &tm);
  return std::to_string(tm.tm_year + 1900) + "-" + std::to_string(tm.tm_mon + 1) + "-" + std::to_string(tm.tm_mday);
}

// The scene builds its layers once; every entry (show) builds the content afresh and every exit
// (hide) stops it, so the menu is new each time it is entered.
class MenuScene : public eng::Scene {
 public:
  MenuScene(AppContext& app, MenuOptions options) : app_(app), rt_(app.rt), options_(std::move(options)) {}

  void create(eng::Group& view, const eng::SceneParams& params) override;
  void show(eng::ScenePhase phase, const eng::SceneParams& params) override;
  // Left without a button of its own: the scene coming in has started its tweens already, so
  // only the menu's handlers and timers stop.
  void hide(eng::ScenePhase phase) override {
    if (phase == eng::ScenePhase::Will) stopHandlers();
    else app_.screenDumps.erase("menu");
  }
  void destroy() override {
    // The dumper registered in enter captures this scene, so its entry must not outlive the scene.
    // Stopping the handlers a second time after hide does no harm, since their ids are already
    // zero.
    stopHandlers();
    if (settings_) settings_->remove();
    app_.screenDumps.erase("menu");
  }

 private:
  void enter(const eng::SceneParams& params);
  void afterEntry();
  void mainMenu();
  void emptyLayers();
  void onlineCalls();
  bool onKey(const eng::KeyEvent& e);
  void onOrientation();
  void checkLanguage();
  void onRowButton(const std::string& name);
  void openSettings();
  void leaveTo(const std::string& scene);
  void killRuntimesMenu();
  void stopHandlers();
  MenuDumpInput dumpInput() const;

  AppContext& app_;
  eng::Runtime& rt_;
  MenuOptions options_;
  eng::SceneParams params_;
  std::shared_ptr<eng::Group> backgroundLayer_, panelLayer_, windowsLayer_, settingsLayer_, overlayLayer_, rateLayer_;
  std::unique_ptr<MenuPanels> panels_;
  std::unique_ptr<Popups> popups_;
  std::unique_ptr<SettingsScreenPort> settings_;
  std::vector<MenuButton> buttons_;
  std::string lang_;
  bool landscape_ = false;
  bool running_ = false;
  bool quitPending_ = false;
  // Zero means that no listener is registered.
  int keyListener_ = 0, orientationListener_ = 0;
};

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
  panels_ = std::make_unique<MenuPanels>(app_, *panelLayer_, options_.links.site);
  // the push service arrives with the online modules; until then agreeing only records the answer
  popups_ = std::make_unique<Popups>(app_, nullptr, options_.online.updatePushToken);
}

void MenuScene::show(eng::ScenePhase phase, const eng::SceneParams& params) {
  if (phase == eng::ScenePhase::Will) enter(params);
  else afterEntry();
}

void MenuScene::enter(const eng::SceneParams& params) {
  app_.cur_app_state = 1;
  app_.currentScene = "menu";
  params_ = params;
  lang_ = asText(app_.settingsModule->get("lang"));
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
  // The menu can be left before its entry has finished; in that case no scene is removed and no
  // timer starts.
  if (!running_) return;
  eng::SceneManager& scenes = rt_.scenes();
  for (const char* name : {"loader", "collections", "game"}) scenes.removeScene(name);
  scenes.removeHidden();

  // stopHandlers does not cancel this timer, so the callback checks running_ itself. The test for
  // zero keeps a second timer, left from a quick return to the menu, from adding a second
  // listener.
  app_.timers().performWithDelay(t::kBackKeyArm, [this](const eng::TimerEvent&) {
    if (running_ && keyListener_ == 0)
      keyListener_ = rt_.addKeyListener([this](const eng::KeyEvent& e) { return onKey(e); });
  });
  const bool fromScene = !params_.empty();
  const auto& o = options_.online;
  // The announcement needs an entry with parameters, a waiting announcement and a stored "do not
  // show" day other than today.
  if (fromScene && o.announcementWaiting && o.announcementWaiting() &&
      asText(app_.settingsModule->get("doNotShowAnnounces")) != dayText(app_.now())) {
    app_.timers().performWithDelay(t::kAnnouncementDelay, [this](const eng::TimerEvent&) {
      if (running_ && options_.online.showAnnouncement) options_.online.showAnnouncement(*overlayLayer_);
    });
  }
  // The name lets stopHandlers cancel this check.
  app_.timers().performWithDelay(t::kLanguageCheck, [this](const eng::TimerEvent&) { checkLanguage(); }, 0,
                                 "menuLanguage");
}

// ---------------------------------------------------------------- MainMenu

void MenuScene::emptyLayers() {
  // The settings screen is taken down before its layer is emptied. The windows and overlay layers
  // are not in the list below, so what they show survives a rebuild. Tweens are cancelled before
  // the alpha is reset, because one that was still fading a layer could otherwise leave it partly
  // transparent.
  if (settings_ && settings_->open()) settings_->remove();
  for (auto* layer : {&backgroundLayer_, &panelLayer_, &rateLayer_, &settingsLayer_}) {
    rt_.tweens().cancelAll(layer->get());
    (*layer)->removeAll();
    (*layer)->alpha = 1;
  }
  panels_->forget();
}

void MenuScene::mainMenu() {
  emptyLayers();
  // Back in state 1, the next back key asks to quit.
  app_.cur_app_state = 1;
  const eng::SafeArea safe = rt_.safeAreaContent();
  const MenuPlacement p = placeMenu({app_.screen.W, app_.screen.H, safe.top, safe.right, safe.bottom});
  landscape_ = p.landscape;

  MenuActions actions;
  actions.startGame = [this] { leaveTo("game"); };
  actions.openCollection = [this] { leaveTo("collections"); };
  actions.openSettings = [this] { openSettings(); };
  actions.social = [this](const std::string& name) { onRowButton(name); };
  buttons_ = buildMenuFront(app_, *backgroundLayer_, p, actions);
  const int newGames = options_.online.newGamesCount ? options_.online.newGamesCount() : 0;
  for (auto& b : showSocial(app_, *backgroundLayer_, p, actions, newGames)) buttons_.push_back(std::move(b));
  onlineCalls();
  // The question about notifications waits until at least one game is counted.
  if (asInt(app_.settingsModule->get("games")) >= 1) popups_->allowNotifications(windowsLayer_.get());
}

// MainMenu's calls into the online modules, each a seam until its module exists.
void MenuScene::onlineCalls() {
  const auto& o = options_.online;
  if (o.closeWebPopup) o.closeWebPopup();
  SettingsPort& s = *app_.settingsModule;
  // With rated at 0, the prompt first qualifies at 6 games; 5 are not enough.
  if (asInt(s.get("rated")) == 0 && asInt(s.get("games")) > 5 && o.showRatingPrompt)
    o.showRatingPrompt(*rateLayer_, app_.fontsBase.serifBold, options_.storeId, "zarnith");
  overlayLayer_->x = app_.screen.W / 2;
  overlayLayer_->y = app_.screen.H / 2;
  overlayLayer_->xScale = overlayLayer_->yScale = landscape_ ? 1 : 0.78;
  if (o.addPromoCodeButton)
    o.addPromoCodeButton(*backgroundLayer_, app_.calculateAdaptivePosition(app_.screen.W - 250, app_.screen.W - 440), 0);
}

// ---------------------------------------------------------------- actions

void MenuScene::onRowButton(const std::string& name) {
  const MakerLinks& l = options_.links;
  const std::string* url = name == "tw" ? &l.twitter : name == "fb" ? &l.facebook : name == "vk" ? &l.vk : nullptr;
  // The address is captured by value because the callback runs after this method has returned.
  if (url) {
    std::string address = *url;
    app_.timers().performWithDelay(t::kSocialDelay, [this, address](const eng::TimerEvent&) {
      rt_.native().openURL(address);
    });
  } else if (name == "info") {
    // a menu left meanwhile opens nothing
    app_.timers().performWithDelay(t::kAboutDelay, [this](const eng::TimerEvent&) {
      if (running_) panels_->showAbout();
    });
  } else if (name == "stat") {
    panels_->showStats();
  } else if (name == "cup") {
    if (app_.loggedIntoGC && options_.showLeaderboards) options_.showLeaderboards();
  } else if (name == "our-games") {
    if (options_.online.openShowcase) options_.online.openShowcase(*settingsLayer_);
  }
}

void MenuScene::openSettings() {
  if (!options_.settingsScreen) return;
  // The screen is created at the first opening and kept for later ones. The factory may return
  // null, and a screen that is already open is not shown again.
  if (!settings_) settings_ = options_.settingsScreen();
  if (settings_ && !settings_->open()) settings_->show(*settingsLayer_, app_.fontsBase.sans);
}

void MenuScene::leaveTo(const std::string& scene) {
  // This comes before gotoScene because it cancels tweens without naming a target; in the other
  // order it could also stop the fade to the new scene.
  killRuntimesMenu();
  rt_.scenes().removeScene(scene);  // built afresh
  rt_.scenes().gotoScene(scene, {.effect = eng::SceneEffect::Fade, .time = t::kGameFade});
}

// ---------------------------------------------------------------- back key, turning, language

bool MenuScene::onKey(const eng::KeyEvent& e) {
  if (e.keyName != "back") return false;
  // The key acts on release, but its press also returns true, so both count as handled here.
  if (e.phase != "up") return true;
  const int state = app_.cur_app_state;
  if ((state == 3 || state == 4) && settings_ && settings_->open()) {
    settings_->back();
  } else if (state == 1) {
    // Further presses during the delay start no second quit timer. The flag is cleared in enter
    // and not in mainMenu, so a rebuild leaves a pending quit in place.
    if (!quitPending_) {
      quitPending_ = true;
      app_.timers().performWithDelay(t::kQuitDelay, [this](const eng::TimerEvent&) { rt_.requestQuit(); });
    }
  } else {
    mainMenu();
  }
  return true;
}

void MenuScene::onOrientation() {
  if (app_.currentScene != "menu" || !running_) return;
  // Only a change between landscape and portrait causes a rebuild; a size change that keeps the
  // orientation leaves the menu alone. Equal sides count as portrait here.
  if ((app_.screen.W > app_.screen.H) != landscape_) mainMenu();
}

void MenuScene::checkLanguage() {
  const std::string stored = asText(app_.settingsModule->get("lang"));
  if (stored == lang_) return;
  // The texts and the glyph language are switched before mainMenu, so the rebuilt menu uses the
  // new ones. The rebuild also closes an open settings screen.
  app_.localisation->init(stored);
  // the CJK glyphs follow the language too
  rt_.text().setLanguage(app_.translation->lang());
  mainMenu();
  lang_ = stored;
}

// Before a button of the menu enters another scene.
void MenuScene::killRuntimesMenu() {
  // After the first call running_ is false, so a repeated call leaves the tweens of the incoming
  // scene alone.
  if (!running_) return;
  stopHandlers();
  rt_.tweens().cancelAll();
}

void MenuScene::stopHandlers() {
  running_ = false;
  if (keyListener_) rt_.removeListener(keyListener_);
  if (orientationListener_) rt_.removeListener(orientationListener_);
  // Clearing the ids lets leaveTo, hide and destroy each reach this method without removing a
  // listener twice.
  keyListener_ = orientationListener_ = 0;
  app_.timers().cancel("menuLanguage");
}

MenuDumpInput MenuScene::dumpInput() const {
  return MenuDumpInput{buttons_, *panels_, lang_, rt_.text().language(), landscape_, settings_ && settings_->open(),
                   quitPending_, rt_.quitRequested(), storageNotice(app_)};
}

}  // namespace

std::unique_ptr<eng::Scene> makeMenuScene(AppContext& app, MenuOptions options) {
  return std::make_unique<MenuScene>(app, std::move(options));
}

}  // namespace plenwick
