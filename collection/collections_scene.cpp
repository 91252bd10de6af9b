#include "collection/collections_scene.h"
#include "engine/core/runtime.h"

namespace plenwick {

namespace {

// For now an empty overview; the decks and the award come later.
class CollectionsScene : public eng::Scene {
 public:
  explicit CollectionsScene(AppContext& app) : app_(app) {}
  void create(eng::Group& view, const eng::SceneParams&) override {
    app_.currentScene = "collections";
    auto bg = app_.rt.newRect(&view, app_.screen.W / 2, app_.screen.H / 2, app_.screen.W, app_.screen.H);
    bg->fill = {0.12f, 0.1f, 0.2f, 1};
  }

 private:
  AppContext& app_;
};

}  // namespace

std::unique_ptr<eng::Scene> makeCollectionsScene(AppContext& app) { return std::make_unique<CollectionsScene>(app); }

}  // namespace plenwick
