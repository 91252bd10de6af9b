/*
 * Turns the deck settings into a face prefix and an overlay type, through a fixed table or the
 * caller's lookup, with the classic faces as the fallback. The overlay flags and opacity are then
 * worked out from the overlay type and the oldness alone.
 */
#include "card_art/deck_design.h"

#include <algorithm>
#include <array>

namespace plenwick::art {
namespace {

struct FixedDesign {
  const char* prefix;
  std::int64_t overlay;  // -1: the `overlay_type` setting
};

// decktype 1..12.
constexpr std::array<FixedDesign, 12> kFixedDesigns = {{
    {"", -1}, {"maya", 2}, {"usa", 1}, {"", 2}, {"usa", 2}, {"maya", -1},
    {"style", 1}, {"style", 2}, {"huge", 1}, {"huge", 2}, {"china", 1}, {"china", 2},
}};

}  // namespace

bool isFacePrefix(const std::string& prefix) {
  static const std::array<const char*, 6> kPrefixes = {"", "maya", "usa", "huge", "china", "style"};
  return std::any_of(kPrefixes.begin(), kPrefixes.end(), [&](const char* p) { return prefix == p; });
}

DeckDesign deckDesign(std::int64_t decktype, std::int64_t deckType, std::int64_t overlayType,
                      const SheetPrefixLookup& sheetPrefixOf) {
  if (decktype == 0) {
    // An empty lookup function is allowed and counts as no deck found.
    std::optional<std::string> prefix = sheetPrefixOf ? sheetPrefixOf(deckType) : std::nullopt;
    if (!prefix || !isFacePrefix(*prefix)) return DeckDesign{"", overlayType};
    return DeckDesign{*prefix, overlayType};
  }
  if (decktype >= 1 && decktype <= static_cast<std::int64_t>(kFixedDesigns.size())) {
    // The table is zero-based: decktype 6 reads entry 5, {"maya", -1}, and so keeps the caller's
    // overlayType.
    const FixedDesign& d = kFixedDesigns[static_cast<std::size_t>(decktype - 1)];
    return DeckDesign{d.prefix, d.overlay < 0 ? overlayType : d.overlay};
  }
  return DeckDesign{"", overlayType};
}

OverlayLook overlayLook(std::int64_t overlayType, std::int64_t oldness) {
  OverlayLook look;
  look.first = overlayType > 0 || oldness > 0;
  // 40 gives 0.4 and 250 is capped at 1; overlay type 1 with oldness 0 turns the first overlay on
  // at opacity 0.
  look.firstOpacity = std::clamp(static_cast<double>(oldness) / 100.0, 0.0, 1.0);
  look.second = overlayType == 2;
  return look;
}

}  // namespace plenwick::art
