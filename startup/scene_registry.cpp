// The app's scenes by name, each built afresh when it is entered: the loader, the menu (with its
// settings screen and links), the game and the collections.
#include <memory>
#include <utility>

#include "screens/collection/collections_scene.h"
#include "engine/core/runtime.h"
#include "screens/game/game_scene.h"
#include "screens/menu/menu_scene.h"
#include "screens/menu/settings_screen_adapter.h"
#include "startup/build_settings.h"
#include "startup/loader_scene.h"
#include "startup/online_extras.h"
#include "startup/startup.h"

namespace plenwick {

void App::registerScenes() {
  eng::SceneManager& scenes = app_.rt.scenes();
  scenes.registerScene("loader", [this] { return std::make_unique<LoaderScene>(app_); });
  scenes.registerScene("menu", [this] {
    const BuildSettings& b = buildSettings();
    MenuOptions options;
    options.links = {b.twitterPage, b.facebookPage, b.vkPage, b.makerSite};
    options.storeId = b.storeId;
    SettingsLinks settingsLinks;
    onlineExtras_->fillSettingsLinks(settingsLinks);
    options.settingsScreen = [this, settingsLinks] { return makeSettingsScreenPort(app_, settingsLinks); };
    options.online.updatePushToken = [this] { online_->updatePushToken(); };
    onlineExtras_->fillMenuSeams(options.online);
    return makeMenuScene(app_, std::move(options));
  });
  scenes.registerScene("game", [this] { return makeGameScene(app_, gameService_.get()); });
  scenes.registerScene("collections", [this] { return makeCollectionsScene(app_, *collectionSettings_); });
}

}  // namespace plenwick
