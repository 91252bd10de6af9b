/*
 * Builds the table of settings keys once and looks keys up in it. Three small helpers make the
 * rows of the common kinds, and rows that differ from those are spelled out in full. Lookups hand
 * out pointers into that one table, which does not change after it is built.
 */
#include "storage/setting_keys.h"

#include <cstdint>

namespace plenwick {
namespace {

constexpr ValueColumn kInt = ValueColumn::Int;
constexpr ValueColumn kText = ValueColumn::Text;

// The 0 merely fills the defaultValue field: with KeyDefault::Catalogue the default comes from the
// catalogue entry. The meaning is kept as a view, so it must outlive the table, as a string
// literal does.
SettingKey catalogueKey(SettingName key, ValueColumn type, std::string_view meaning) {
  return {key, type, true, KeyDefault::Catalogue, std::int64_t{0}, std::nullopt, meaning};
}

// For keys the settings screen does not write: the catalogue flag is false and the default is a
// fixed 0, the same inside and outside Russian.
SettingKey appInt(SettingName key, std::string_view meaning) {
  return {key, kInt, false, KeyDefault::Fixed, std::int64_t{0}, std::nullopt, meaning};
}

// Like appInt, but the value lives in the text column and starts as an empty text, which is
// distinct from the integer 0.
SettingKey appText(SettingName key, std::string_view meaning) {
  return {key, kText, false, KeyDefault::Fixed, SettingValue{""}, std::nullopt, meaning};
}

std::vector<SettingKey> buildKeys() {
  // Fields go by position: key, column, catalogue flag, kind of default, fixed default, value
  // outside Russian, meaning. The spelled-out rows are those no helper fits: "sound" is on the
  // settings screen yet has a fixed default of 1, and "doNotShowAnnounces" has no row until one is
  // written. The 13 of "back" and the 3 of "decktype" also stand as constants in
  // settings_store.cpp, which fills in the first start's values, so a change to either must be
  // made in both places.
  std::vector<SettingKey> keys{
      {"sound", kInt, true, KeyDefault::Fixed, std::int64_t{1}, std::nullopt, "1 plays the sound effects"},
      {"lang", kText, true, KeyDefault::DetectedLanguage, SettingValue{""}, std::nullopt,
       "interface language: \"en\", \"ru\", \"ja\", \"ko\", \"zh\" or \"pt\""},
      catalogueKey("backlight", kInt, "1 keeps the screen awake while the game scene is shown"),
      catalogueKey("lefthanded", kInt, "1 mirrors the table for left-handed play"),
      catalogueKey("columns", kInt, "number of tableau columns: 5, 6, 7 or 8"),
      catalogueKey("scores", kInt,
                   "scoring mode: 0 none, 1 standard, 2 Vegas, 3 cumulative Vegas carrying vegas_score"),
      catalogueKey("undo", kInt,
                   "undo mode: 1 one undo after each move, 3 at most 3 per game screen, 4 at most 5, "
                   "5 at most 10, other values no limit"),
      catalogueKey("animspeed", kInt, "card movement time: 1 150 ms, 2 50 ms, 3 instant"),
      catalogueKey("unlimited_move", kInt, "1 lifts the limit on how many cards move together"),
      catalogueKey("hints", kInt, "1 shows the hint control on the game screen"),
      catalogueKey("winnable_deals", kInt, "1 deals only deals that the solver has won"),
      catalogueKey("compact_stack", kInt, "1 tightens the overlap of long columns"),
      catalogueKey("fullwidth", kInt,
                   "0 keeps the table at most 1284 units wide on landscape screens wider than 1200 units"),
      catalogueKey("bg", kInt, "table background image 1 to 22; -1 a random one for each game"),
      {"back", kInt, true, KeyDefault::Catalogue, std::int64_t{0}, std::int64_t{13},
       "card back: 1 to 67 a back design, 0 a random design for each game, 100 + n the rare card n"},
      {"decktype", kInt, true, KeyDefault::Catalogue, std::int64_t{0}, std::int64_t{3},
       "deck design 1 to 12; 0 means that deck_type chooses the design"},
      appInt("deck_type", "base type of the collection deck in use when decktype is 0"),
      appInt("overlay_type", "overlay type of the design when decktype is 0, 1 or 6: 2 adds the second overlay"),
      catalogueKey("oldness", kInt, "opacity in percent (0 to 100) of the first overlay picture over every card"),
      appInt("nogoogle", "1 turns off the platform game-service login"),
      appText("lastGame", "the saved game in progress (JSON); \"\" none"),
      appText("restartGame", "the deal of the current game, replayed by a restart"),
      appInt("lastGameColumns", "the number of columns the saved game was dealt with; 0 unknown"),
      appInt("restartGameColumns", "the number of columns of the deal in restartGame; 0 unknown"),
      appInt("last_logo", "time (seconds) at which the intro was last shown"),
      appText("gcid", "the platform game-service player id; cleared at every start"),
      appInt("games", "games played"),
      appInt("wins", "games won"),
      appInt("deals", "deals made"),
      appInt("wins_in_row", "current winning streak"),
      appInt("vegas_score", "running score of scoring mode 3"),
      appInt("rated", "1 once the player has answered the rating prompt"),
      appInt("lost_mark_explained", "1 once the game screen has said what the mark of a lost game means"),
      {"doNotShowAnnounces", kText, false, KeyDefault::None, SettingValue{""}, std::nullopt,
       "the date (year-month-day) on which the player silenced announcements for the day, or \"0\""},
      appInt("collected", "1 when the maya deck is complete"),
      appInt("collected_style", "1 when the style deck is complete"),
      appInt("collected_chinese", "1 when the china deck is complete"),
      appInt("collectedrare", "the lock of the rare cards; it stays 0"),
  };
  return keys;
}

}  // namespace

// Built on the first call, which the language makes safe even when threads race to it, and kept
// until the program ends. Static objects elsewhere can therefore call this during their own setup.
const std::vector<SettingKey>& settingKeys() {
  static const std::vector<SettingKey> keys = buildKeys();
  return keys;
}

// Returns null for a key the table lacks, so a caller has to check before using the result. The
// pointer refers into the static table and needs no freeing.
const SettingKey* findSettingKey(std::string_view key) {
  for (const auto& k : settingKeys()) {
    // The comparison is exact and minds case: "lastGame" is found, "lastgame" is not. Were a key
    // listed twice, the earlier row would win.
    if (k.key.text() == key) return &k;
  }
  return nullptr;
}

}  // namespace plenwick
