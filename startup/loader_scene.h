#pragma once
// The transient scene through which a scene is thrown away and built afresh.
#include "engine/core/scenes.h"
#include "context/app_context.h"

namespace plenwick {

class LoaderScene : public eng::Scene {
 public:
  explicit LoaderScene(AppContext& app) : app_(app) {}
  // params: "script" (the scene to rebuild, "game" by default) and "isRestart".
  void create(eng::Group& view, const eng::SceneParams& params) override;

 private:
  AppContext& app_;
};

}  // namespace plenwick
