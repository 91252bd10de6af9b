#include "menu/menu_scene.h"

#include "engine/core/runtime.h"
#include "l10n/localisation.h"
#include "l10n/translation.h"
#include "modules/tamberlo/timer_registry.h"
#include "settings_screen/settings_screen.h"
#include "storage/settings_store.h"

namespace plenwick {

namespace {

// How often the menu looks for a new interface language.
constexpr double kLanguageCheckMs = 2000;

// For now the menu holds the title, a start button and a settings button; its panels come later.
// TEMPORARY: the settings button, its layer, the back key, the language check and the rebuild on
// turning are the least the settings screen needs until the full menu takes them over.
class MenuScene : public eng::Scene {
 public:
  MenuScene(AppContext& app, SettingsLinks links) : app_(app), settingsScreen_(app, std::move(links)) {}

  void create(eng::Group& view, const eng::SceneParams&) override {
    view_ = &view;
    build();
    keyListener_ = app_.rt.addKeyListener([this](const eng::KeyEvent& e) {
      if (e.keyName != "back" || e.phase != "up" || !settingsScreen_.open()) return false;
      settingsScreen_.back();
      return true;
    });
    // turning the device rebuilds the menu for the new shape, which takes the settings screen down
    orientationListener_ = app_.rt.addOrientationListener([this](const std::string&) {
      if (showing_) build();
    });
  }

  void show(eng::ScenePhase phase, const eng::SceneParams&) override {
    if (phase != eng::ScenePhase::Did) return;
    showing_ = true;
    if (builtWidth_ != app_.screen.W) build();  // the device turned while another scene showed
    app_.screenDumps["menu"] = [this] { return nlohmann::json{{"buttons", buttons_}}; };
    // the game cancels every timer when it is left, so the check starts afresh each time
    if (languageCheck_) app_.timers().cancel(languageCheck_);
    languageCheck_ = app_.timers().performWithDelay(
        kLanguageCheckMs, [this](const eng::TimerEvent&) { checkLanguage(); }, 0);
  }

  void hide(eng::ScenePhase phase) override {
    if (phase != eng::ScenePhase::Will) return;
    showing_ = false;
    app_.screenDumps.erase("menu");
    if (languageCheck_) app_.timers().cancel(languageCheck_);
    languageCheck_.reset();
  }

  void destroy() override {
    app_.rt.removeListener(keyListener_);
    app_.rt.removeListener(orientationListener_);
    if (languageCheck_) app_.timers().cancel(languageCheck_);
    settingsScreen_.remove();
    app_.screenDumps.erase("menu");
  }

 private:
  void build() {
    eng::Runtime& rt = app_.rt;
    eng::Group& view = *view_;
    settingsScreen_.remove();
    view.removeAll();
    app_.currentScene = "menu";
    app_.cur_app_state = 1;
    buttons_ = nlohmann::json::array();
    builtWidth_ = app_.screen.W;
    lang_ = app_.translation ? app_.translation->lang() : "";
    auto bg = rt.newRect(&view, app_.screen.W / 2, app_.screen.H / 2, app_.screen.W, app_.screen.H);
    bg->fill = {0.06f, 0.29f, 0.18f, 1};
    auto title = rt.newText(&view, app_.text("zarnith_solitaire"), app_.screen.W / 2, app_.screen.H * 0.3,
                            {app_.fontsBase.serifBold, 64, 0, eng::TextAlign::Center});
    title->fill = {1, 0.85f, 0.45f, 1};
    button(view, "start_game", app_.screen.H * 0.55, [this] {
      app_.sounds.soundClick();
      app_.rt.scenes().removeScene("game");  // the game screen is always built afresh
      app_.rt.scenes().gotoScene("game", {.effect = eng::SceneEffect::Fade, .time = 400});
    });
    button(view, "settings", app_.screen.H * 0.55 + 120, [this] {
      app_.sounds.soundClick();
      settingsScreen_.show(*settingsLayer_, app_.fontsBase.sans);
    });
    settingsLayer_ = rt.newGroup(&view);
    settingsLayer_->name = "settingsLayer";
  }

  void button(eng::Group& view, const std::string& key, double y, std::function<void()> action) {
    eng::Runtime& rt = app_.rt;
    auto plate = rt.newRoundedRect(&view, app_.screen.W / 2, y, 360, 90, 20);
    plate->fill = {0.85f, 0.65f, 0.2f, 1};
    auto caption = rt.newText(&view, app_.text(key), app_.screen.W / 2, y,
                              {app_.fontsBase.serifBold, 36, 0, eng::TextAlign::Center});
    caption->fill = {0.15f, 0.1f, 0.02f, 1};
    plate->addTouchListener([action](eng::TouchEvent& e) {
      if (e.phase == eng::Phase::Ended) action();
      return true;
    });
    buttons_.push_back({{"name", key}, {"x", plate->x}, {"y", plate->y}});
  }

  // A new language rebuilds the translation and the menu, which takes the settings screen down.
  void checkLanguage() {
    if (!showing_) return;
    const SettingValue lang = app_.settingsModule->get("lang");
    if (!isText(lang) || asText(lang) == lang_ || !app_.localisation) return;
    app_.translation = &app_.localisation->init();
    app_.rt.text().setLanguage(app_.translation->lang());
    build();
  }

  AppContext& app_;
  SettingsScreen settingsScreen_;
  eng::Group* view_ = nullptr;
  std::shared_ptr<eng::Group> settingsLayer_;
  nlohmann::json buttons_ = nlohmann::json::array();
  std::string lang_;
  int keyListener_ = 0, orientationListener_ = 0;
  bool showing_ = false;
  double builtWidth_ = 0;
  eng::TimerHandle languageCheck_;
};

}  // namespace

std::unique_ptr<eng::Scene> makeMenuScene(AppContext& app, SettingsLinks links) {
  return std::make_unique<MenuScene>(app, std::move(links));
}

}  // namespace plenwick
