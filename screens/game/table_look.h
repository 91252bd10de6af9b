#pragma once
// The settings that decide how the table looks and how fast its cards glide, read once when
// the game screen is built.
#include "base/setting_value.h"
#include "model/deal.h"
#include "screens/game/table_view.h"
#include "card_art/deck_design.h"

namespace plenwick {

// Deck design, overlays, card back and background; random choices come from the deal's source.
// `deckPrefix` names the face design of a collection deck's base type.
TableLook readTableLook(SettingsPort& settings, model::DealRandom& random, const art::SheetPrefixLookup& deckPrefix);

// The glide of every card move by the `animspeed` setting, in ms.
double moveDuration(std::int64_t animspeed);

}  // namespace plenwick
