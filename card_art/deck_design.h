#pragma once
// How the settings `decktype`, `deck_type`, `overlay_type` and `oldness` turn into the face design
// and the overlays laid over every card.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace plenwick::art {

struct DeckDesign {
  std::string facePrefix;  // "" classic, "maya", "usa", "huge", "china", "style"
  std::int64_t overlayType = 0;
  bool operator==(const DeckDesign&) const = default;
};

// The `sheet_prefix` of the collection deck whose `base_type` is the given number, or nullopt
// when no deck has it.
using SheetPrefixLookup = std::function<std::optional<std::string>(std::int64_t baseType)>;

// decktype 1..12 pick a fixed design; 0 takes the prefix of the collection deck of `deckType`;
// any other value is the classic design with `overlayType`. A deck prefix that names no face
// design (a placeholder's "dummy", the rare deck's pictures) also gives the classic faces.
DeckDesign deckDesign(std::int64_t decktype, std::int64_t deckType, std::int64_t overlayType,
                      const SheetPrefixLookup& sheetPrefixOf);

// True for the prefixes that name a full set of 52 faces in the sequence table.
bool isFacePrefix(const std::string& prefix);

inline constexpr const char* kFirstOverlay = "images/cards/card-overlay1";
inline constexpr const char* kSecondOverlay = "images/cards/card-overlay2";
inline constexpr int kOverlayWidth = 160;
inline constexpr int kOverlayHeight = 251;

// The overlays of a look: the first at `oldness` percent whenever the look is above 0 or
// `oldness` is above 0, the second at full opacity for look 2. Both multiply.
struct OverlayLook {
  bool first = false;
  double firstOpacity = 0;  // 0..1
  bool second = false;
};
OverlayLook overlayLook(std::int64_t overlayType, std::int64_t oldness);

}  // namespace plenwick::art
