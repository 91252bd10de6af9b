/*
 * Turns stored settings into the values the table is drawn with, and maps the speed setting to a
 * glide time. readTableLook reads the deck design first, since the overlay depends on the design's
 * overlay type, and settles the back and the background last, where random draws may be needed.
 */
#include "screens/game/table_look.h"

#include "screens/game/game_tuning.h"
#include "card_art/card_backs.h"
#include "card_art/deck_design.h"

namespace plenwick {

namespace {

constexpr int kBackgrounds = 22;  // "images/bg1.jpg" .. "images/bg22.jpg"

std::int64_t setting(SettingsPort& s, SettingName key) { return asInt(s.get(key)); }

}  // namespace

TableLook readTableLook(SettingsPort& s, model::DealRandom& random, const art::SheetPrefixLookup& deckPrefix) {
  TableLook look;
  look.compactStack = setting(s, "compact_stack") == 1;
  look.design = art::deckDesign(setting(s, "decktype"), setting(s, "deck_type"), setting(s, "overlay_type"), deckPrefix);
  look.overlay = art::overlayLook(look.design.overlayType, setting(s, "oldness"));
  // The back is settled before the background, and both may draw from the same random source.
  // Swapping them would change which draw each one gets.
  look.backSequence = art::backSequenceName(setting(s, "back"), [&random](std::int64_t lo, std::int64_t hi) {
    return static_cast<std::int64_t>(random.between(static_cast<int>(lo), static_cast<int>(hi)));
  });
  const std::int64_t bg = setting(s, "bg");
  // A number outside 1 to 22, such as 0 or 23, means a random background; one inside the range
  // uses up no draw.
  look.background = (bg >= 1 && bg <= kBackgrounds) ? static_cast<int>(bg) : random.between(1, kBackgrounds);
  return look;
}

// Any value but 2 and 3 gets the normal glide, so an unset or unknown speed still works.
double moveDuration(std::int64_t animspeed) {
  switch (animspeed) {
    case 2: return tuning::kGlideFast;
    case 3: return tuning::kGlideInstant;
    default: return tuning::kGlideNormal;
  }
}

}  // namespace plenwick
