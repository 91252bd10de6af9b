#pragma once
// The collections overview scene, "collections".
#include <memory>

#include "collection/deck_table.h"
#include "engine/core/scenes.h"
#include "app_services/app_context.h"

namespace plenwick {

std::unique_ptr<eng::Scene> makeCollectionsScene(AppContext& app, const collection::CollectionSettings& decks);

}  // namespace plenwick
