/*
 * Checks the choice of deck design and of overlays with tables of settings and expected results. A
 * small map stands in for the collection's decks, so each way to the classic faces can be
 * provoked: an unknown type, an unusable prefix, a decktype out of range, or no lookup at all.
 */
#include "card_art/deck_design.h"

#include <gtest/gtest.h>

#include <map>

namespace plenwick::art {
namespace {

// The collection's deck table, reduced to base type -> sheet prefix.
std::optional<std::string> collectionPrefix(std::int64_t baseType) {
  // Types 2 and 0 have prefixes that name no face design, while the empty prefix of type 7 is
  // itself the classic design.
  static const std::map<std::int64_t, std::string> decks = {
      {3, "style"}, {1, "maya"}, {4, "usa"}, {5, "huge"}, {6, "china"}, {2, "rare"}, {7, ""}, {0, "dummy"}};
  auto it = decks.find(baseType);
  // An absent type must stay distinct from type 7, which is present with an empty prefix.
  if (it == decks.end()) return std::nullopt;
  return it->second;
}

struct DesignCase {
  std::int64_t decktype;
  std::int64_t deckType;
  std::int64_t overlayType;
  DeckDesign expected;
};
void PrintTo(const DesignCase& c, std::ostream* os) { *os << "decktype " << c.decktype << " deck_type " << c.deckType << " overlay " << c.overlayType; }


class ArtDeckDesignTable : public ::testing::TestWithParam<DesignCase> {};

TEST_P(ArtDeckDesignTable, PrefixAndOverlay) {
  const auto& c = GetParam();
  // DeckDesign's defaulted operator== compares the prefix and the overlay type in one check.
  EXPECT_EQ(deckDesign(c.decktype, c.deckType, c.overlayType, collectionPrefix), c.expected)
      << "decktype " << c.decktype << " deck_type " << c.deckType << " overlay_type " << c.overlayType;
}

// Only decktypes 1 and 6 follow the overlay setting: 6 with setting 1 gives 1, whereas 3 keeps its
// own overlay 1 even with setting 2.
INSTANTIATE_TEST_SUITE_P(
    FixedDesigns, ArtDeckDesignTable,
    ::testing::Values(DesignCase{1, 1, 0, {"", 0}}, DesignCase{1, 1, 2, {"", 2}}, DesignCase{2, 0, 0, {"maya", 2}},
                      DesignCase{3, 0, 2, {"usa", 1}}, DesignCase{4, 0, 0, {"", 2}}, DesignCase{5, 0, 0, {"usa", 2}},
                      DesignCase{6, 0, 1, {"maya", 1}}, DesignCase{7, 0, 0, {"style", 1}},
                      DesignCase{8, 0, 0, {"style", 2}}, DesignCase{9, 0, 0, {"huge", 1}},
                      DesignCase{10, 0, 0, {"huge", 2}}, DesignCase{11, 0, 2, {"china", 1}},
                      DesignCase{12, 0, 0, {"china", 2}}));

// 13 and -1 lie just outside the accepted values. The last row has deck type 5, a valid "huge"
// deck, and still gives classic faces, so the lookup has no say unless decktype is 0.
INSTANTIATE_TEST_SUITE_P(
    OtherValues, ArtDeckDesignTable,
    ::testing::Values(DesignCase{13, 1, 1, {"", 1}}, DesignCase{-1, 1, 0, {"", 0}}, DesignCase{100, 5, 2, {"", 2}}));

INSTANTIATE_TEST_SUITE_P(
    CollectionDecks, ArtDeckDesignTable,
    ::testing::Values(DesignCase{0, 1, 0, {"maya", 0}}, DesignCase{0, 3, 2, {"style", 2}},
                      DesignCase{0, 4, 1, {"usa", 1}}, DesignCase{0, 5, 0, {"huge", 0}},
                      DesignCase{0, 6, 2, {"china", 2}}, DesignCase{0, 7, 1, {"", 1}},
                      // No deck has the type: classic faces.
                      DesignCase{0, 42, 1, {"", 1}},
                      // Prefixes that name no faces: the placeholder and the rare pictures.
                      DesignCase{0, 0, 0, {"", 0}}, DesignCase{0, 2, 2, {"", 2}}));

TEST(ArtDeckDesign, DecktypeZeroWithoutALookupIsClassic) {
  // nullptr becomes an empty std::function, and calling that would throw. The parentheses around
  // DeckDesign keep the macro from splitting its arguments at the comma inside the braces.
  EXPECT_EQ(deckDesign(0, 1, 2, nullptr), (DeckDesign{"", 2}));
}

struct OverlayCase {
  std::int64_t overlayType;
  std::int64_t oldness;
  bool first;
  double opacity;
  bool second;
};
void PrintTo(const OverlayCase& c, std::ostream* os) { *os << "overlay " << c.overlayType << " oldness " << c.oldness; }


class ArtOverlayRule : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(ArtOverlayRule, FirstAndSecondOverlay) {
  const auto& c = GetParam();
  OverlayLook look = overlayLook(c.overlayType, c.oldness);
  EXPECT_EQ(look.first, c.first);
  EXPECT_DOUBLE_EQ(look.firstOpacity, c.opacity);
  EXPECT_EQ(look.second, c.second);
}

// Type 1 or 2 shows the first overlay even at oldness 0, then with opacity 0; type 0 needs an
// oldness above 0. An oldness of 250 is capped at opacity 1.
INSTANTIATE_TEST_SUITE_P(All, ArtOverlayRule,
                         ::testing::Values(OverlayCase{0, 0, false, 0.0, false}, OverlayCase{0, 40, true, 0.4, false},
                                           OverlayCase{1, 0, true, 0.0, false}, OverlayCase{1, 100, true, 1.0, false},
                                           OverlayCase{2, 0, true, 0.0, true}, OverlayCase{2, 75, true, 0.75, true},
                                           OverlayCase{0, 250, true, 1.0, false}));

}  // namespace
}  // namespace plenwick::art
