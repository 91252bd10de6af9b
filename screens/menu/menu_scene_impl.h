#pragma once
// The main menu scene's class, shared by its source files: menu_scene.cpp builds it,
// menu_scene_actions.cpp answers its buttons, the back key, a turn and a change of language.
// Only these files include it.
#include <memory>
#include <string>
#include <vector>

#include "context/app_context.h"
#include "engine/core/events.h"
#include "engine/core/scenes.h"
#include "modules/online_windows/notifications_window.h"
#include "screens/menu/menu_button.h"
#include "screens/menu/menu_dump.h"
#include "screens/menu/menu_options.h"
#include "screens/menu/panels.h"
#include "screens/menu/settings_screen_port.h"

namespace plenwick::menu_scene {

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
  void resized() override;
  void destroy() override {
    stopHandlers();
    if (settings_) settings_->remove();
    app_.screenDumps.erase("menu");
  }

 private:
  void enter(const eng::SceneParams& params);
  void afterEntry();
  // Builds the menu for the current screen; `keepSettings` leaves an open settings screen open.
  void mainMenu(bool keepSettings = false);
  void emptyLayers(bool keepSettings);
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
  double builtW_ = 0, builtH_ = 0;  // the content size the menu was built for
  bool running_ = false;
  bool quitPending_ = false;
  int keyListener_ = 0, orientationListener_ = 0;
};

}  // namespace plenwick::menu_scene
