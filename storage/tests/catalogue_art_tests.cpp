// The catalogue's card pictures against the card art: every picture a choice names must exist,
// and each deck design must show the faces the game will deal with it.
#include <gtest/gtest.h>

#include "card_art/card_sequences.h"
#include "card_art/card_sheets.h"
#include "card_art/deck_design.h"
#include "storage/settings_catalogue.h"

namespace plenwick {
namespace {

TEST(StorageCatalogueArt, EveryCardPictureIsASequenceOfTheDefaultSheet) {
  const std::string defaultSheet = art::imageSheets().at(static_cast<std::size_t>(art::defaultCardSheet())).file;
  int pictures = 0;
  for (const auto& group : settings_catalogue::init()) {
    for (const auto& entry : group.settings) {
      for (const auto& choice : entry.values) {
        if (choice.sequence_name.empty()) continue;
        ++pictures;
        EXPECT_NE(art::findCardSequence(choice.sequence_name), nullptr) << entry.key << ": " << choice.sequence_name;
        EXPECT_EQ(choice.sprite, defaultSheet) << entry.key;
        EXPECT_EQ(choice.sequence, "cardSequence") << entry.key;
      }
    }
  }
  EXPECT_EQ(pictures, 67 + 12 + 1);  // the backs, the deck designs and the rare cards
}

TEST(StorageCatalogueArt, EachDeckDesignShowsTheFacesItDeals) {
  const SettingsEntry* deck = findEntry(settings_catalogue::init(), "decktype");
  ASSERT_NE(deck, nullptr);
  const auto noDecks = [](std::int64_t) { return std::optional<std::string>(); };
  for (const auto& choice : deck->values) {
    const art::DeckDesign design = art::deckDesign(asInt(choice.value), 0, 0, noDecks);
    EXPECT_EQ(choice.sequence_name, art::faceSequenceName(design.facePrefix, 1, 13)) << asInt(choice.value);
  }
}

}  // namespace
}  // namespace plenwick
