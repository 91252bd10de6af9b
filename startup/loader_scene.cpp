#include "startup/loader_scene.h"

#include "model/saved_game.h"
#include "engine/core/runtime.h"
#include "storage/settings_store.h"

namespace plenwick {

void LoaderScene::create(eng::Group&, const eng::SceneParams& params) {
  const std::string target = params.text("script").value_or("game");
  const bool isRestart = params.flag("isRestart");

  SettingsStore& settings = *app_.settingsModule;
  if (target == "game") model::clearSavedGame(settings);
  if (isRestart) model::copyRestartIntoLastGame(settings);

  eng::SceneManager& scenes = app_.rt.scenes();
  // the scene being left is still the current one while this scene is built
  std::string previous = scenes.currentName();
  scenes.removeScene(target);
  if (!previous.empty()) scenes.removeScene(previous);
  scenes.removeHidden();
  scenes.gotoScene(target);
}

}  // namespace plenwick
