#pragma once
// The collections overview scene, "collections".
#include <memory>

#include "app_services/app_context.h"
#include "collection/deck_table.h"
#include "engine/core/scenes.h"

namespace plenwick {

std::unique_ptr<eng::Scene> makeCollectionsScene(AppContext& app, const collection::CollectionSettings& decks);

}  // namespace plenwick
