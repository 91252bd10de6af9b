#pragma once
// The collections overview scene, "collections".
#include <memory>

namespace eng {
class Scene;
}

namespace plenwick {

struct AppContext;
namespace collection {
class CollectionSettings;
}

std::unique_ptr<eng::Scene> makeCollectionsScene(AppContext& app, const collection::CollectionSettings& decks);

}  // namespace plenwick
