#include "game/game_scene.h"

namespace plenwick {

namespace {

// For now the scene shows the table; the deal and the cards come later.
class GameScene : public eng::Scene {
 public:
  explicit GameScene(AppContext& app) : app_(app) {}

  void create(eng::Group& view, const nlohmann::json&) override {
    eng::Runtime& rt = app_.rt;
    app_.currentScene = "game";
    app_.updateScreenGlobals();
    auto bg = rt.newRect(&view, app_.W / 2, app_.H / 2, app_.W, app_.H);
    bg->fill = {0.05f, 0.35f, 0.2f, 1};
    backKey_ = rt.addKeyListener([this](const eng::KeyEvent& e) {
      if (e.keyName != "back" || e.phase != "up" || app_.currentScene != "game") return false;
      app_.rt.scenes().gotoScene("menu", {.effect = eng::SceneEffect::Fade, .time = 400});
      return true;
    });
  }
  void destroy() override { app_.rt.removeListener(backKey_); }

 private:
  AppContext& app_;
  int backKey_ = 0;
};

}  // namespace

std::unique_ptr<eng::Scene> makeGameScene(AppContext& app) { return std::make_unique<GameScene>(app); }

}  // namespace plenwick
