/*
 * Returns the overview as its base class, which keeps its type out of the callers' includes.
 */
#include "screens/collection/collections_scene.h"

#include "screens/collection/overview.h"

namespace plenwick {

std::unique_ptr<eng::Scene> makeCollectionsScene(AppContext& app, const collection::CollectionSettings& decks) {
  return std::make_unique<collection::Overview>(app, decks);
}

}  // namespace plenwick
