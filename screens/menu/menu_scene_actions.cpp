// The main menu at the player's hand: the row's buttons, the settings, leaving to another scene,
// the back key, a turn of the device, a change of language, and what the dump reads.
#include <string>

#include "engine/core/runtime.h"
#include "l10n/localisation.h"
#include "l10n/translation.h"
#include "screens/menu/menu_scene_impl.h"
#include "screens/menu/menu_tuning.h"
#include "screens/menu/menu_view.h"
#include "modules/tamberlo/timer_registry.h"

namespace plenwick::menu_scene {

namespace t = menu_tuning;

// ---------------------------------------------------------------- actions

void MenuScene::onRowButton(const std::string& name) {
  const MakerLinks& l = options_.links;
  const std::string* url = name == "tw" ? &l.twitter : name == "fb" ? &l.facebook : name == "vk" ? &l.vk : nullptr;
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
  if (!settings_) settings_ = options_.settingsScreen();
  if (settings_ && !settings_->open()) settings_->show(*settingsLayer_, app_.fontsBase.sans);
}

void MenuScene::leaveTo(const std::string& scene) {
  killRuntimesMenu();
  rt_.scenes().removeScene(scene);  // built afresh
  rt_.scenes().gotoScene(scene, {.effect = eng::SceneEffect::Fade, .time = t::kGameFade});
}

// ---------------------------------------------------------------- back key, turning, language

bool MenuScene::onKey(const eng::KeyEvent& e) {
  if (e.keyName != "back") return false;
  if (e.phase != "up") return true;
  const AppState state = app_.cur_app_state;
  if (showsSettings(state) && settings_ && settings_->open()) {
    settings_->back();
  } else if (state == AppState::Menu) {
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
  if ((app_.screen.W > app_.screen.H) != landscape_) mainMenu();
}

// A window resized without turning (a turn has rebuilt the menu by now): the menu is built again
// for the new size, and an open settings screen stays open, laid out for it too.
void MenuScene::resized() {
  if (app_.currentScene != "menu" || !running_) return;
  if (app_.screen.W != builtW_ || app_.screen.H != builtH_) mainMenu(/*keepSettings=*/true);
}

void MenuScene::checkLanguage() {
  const std::string stored = asText(app_.settings().get("lang"));
  if (stored == lang_) return;
  app_.localisation->init(stored);
  // the CJK glyphs follow the language too
  rt_.text().setLanguage(app_.translation->lang());
  mainMenu();
  lang_ = stored;
}

// Before a button of the menu enters another scene.
void MenuScene::killRuntimesMenu() {
  if (!running_) return;
  stopHandlers();
  rt_.tweens().cancelAll();
}

void MenuScene::stopHandlers() {
  running_ = false;
  if (keyListener_) rt_.removeListener(keyListener_);
  if (orientationListener_) rt_.removeListener(orientationListener_);
  keyListener_ = orientationListener_ = 0;
  app_.timers().cancel("menuLanguage");
}

MenuDumpInput MenuScene::dumpInput() const {
  return MenuDumpInput{buttons_, *panels_, lang_, rt_.text().language(), landscape_,
                       settings_ && settings_->open(), quitPending_, rt_.quitRequested(), storageNotice(app_)};
}

}  // namespace plenwick::menu_scene
