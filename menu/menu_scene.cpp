#include "menu/menu_scene.h"
#include "engine/core/runtime.h"

namespace plenwick {

namespace {

// For now the menu holds the title and a start button; its panels come later.
class MenuScene : public eng::Scene {
 public:
  explicit MenuScene(AppContext& app) : app_(app) {}

  void create(eng::Group& view, const eng::SceneParams&) override {
    eng::Runtime& rt = app_.rt;
    app_.currentScene = "menu";
    app_.cur_app_state = 1;
    auto bg = rt.newRect(&view, app_.screen.W / 2, app_.screen.H / 2, app_.screen.W, app_.screen.H);
    bg->fill = {0.06f, 0.29f, 0.18f, 1};
    auto title = rt.newText(&view, app_.text("zarnith_solitaire"), app_.screen.W / 2, app_.screen.H * 0.3,
                            {app_.fontsBase.serifBold, 64, 0, eng::TextAlign::Center});
    title->fill = {1, 0.85f, 0.45f, 1};
    auto button = rt.newRoundedRect(&view, app_.screen.W / 2, app_.screen.H * 0.55, 360, 90, 20);
    button->fill = {0.85f, 0.65f, 0.2f, 1};
    auto caption = rt.newText(&view, app_.text("start_game"), app_.screen.W / 2, app_.screen.H * 0.55,
                              {app_.fontsBase.serifBold, 36, 0, eng::TextAlign::Center});
    caption->fill = {0.15f, 0.1f, 0.02f, 1};
    button->addTouchListener([this](eng::TouchEvent& e) {
      if (e.phase != eng::Phase::Ended) return true;
      app_.sounds.soundClick();
      app_.rt.scenes().removeScene("game");  // the game screen is always built afresh
      app_.rt.scenes().gotoScene("game", {.effect = eng::SceneEffect::Fade, .time = 400});
      return true;
    });
  }

 private:
  AppContext& app_;
};

}  // namespace

std::unique_ptr<eng::Scene> makeMenuScene(AppContext& app) { return std::make_unique<MenuScene>(app); }

}  // namespace plenwick
