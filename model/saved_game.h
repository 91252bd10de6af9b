#pragma once
// The saved game record: the table as JSON text in the settings store, under "lastGame" for
// the game in progress and under "restartGame" for the position right after the latest deal.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/setting_value.h"
#include "model/table.h"

namespace plenwick::model {

inline constexpr SettingName kLastGameKey = "lastGame";
inline constexpr SettingName kRestartGameKey = "restartGame";
// The number of columns each record was dealt with, written beside it: a change of the
// `columns` setting applies from the next new deal, never to a game already on the table.
inline constexpr SettingName kLastGameColumnsKey = "lastGameColumns";
inline constexpr SettingName kRestartGameColumnsKey = "restartGameColumns";

struct CardEntry {
  int cardIndex = 0;
  CardState state = CardState::closed;

  bool operator==(const CardEntry&) const = default;
};

struct SavedGame {
  std::array<std::vector<CardEntry>, kColumnCount> stack;
  std::array<std::vector<CardEntry>, kStashSlotCount> stash;
  std::vector<CardEntry> deck;
  std::vector<CardEntry> deckout;
  std::int64_t time = 0;
  std::int64_t score = 0;

  bool operator==(const SavedGame&) const = default;
};

SavedGame recordOf(const Table& table, std::int64_t time, std::int64_t score);

// One JSON object with the members "stack", "stash", "deck", "deckout", "time" and "score";
// a card entry is [cardIndex, "opened" | "closed"].
std::string encodeSavedGame(const SavedGame& record);

// The record in `text`, or nothing when it is not a valid record: a JSON object with "deck",
// "stash", "stack" and "deckout", eight lists in "stash" and in "stack", and entries that
// name each of the 52 cards exactly once with the state "opened" or "closed". A missing or
// unreadable "time" or "score" reads 0.
std::optional<SavedGame> decodeSavedGame(std::string_view text);

// Whether the record puts cards in a column beyond the columns in play, where they could
// neither be seen nor played.
bool holdsCardsBeyond(const SavedGame& record, int columns);

// Lays the record's cards out on a table: columns 1..8, stash slots 1..8, then the deck and
// deckout, each in the record's order. Column and slot cards take the entry's state.
Table tableFromRecord(const SavedGame& record);

// Writes the record to "restartGame" when isRestart, else to "lastGame", with the number of
// columns it was dealt with beside it.
void saveGame(SettingsPort& settings, const SavedGame& record, int columns, bool isRestart);

// The number of columns the record under "lastGame" was dealt with; `fallback` (the setting)
// for a record saved without one.
int savedGameColumns(SettingsPort& settings, int fallback);

// A restart: "lastGame" becomes the deal's record, with its column count; without a deal
// record nothing is copied.
void copyRestartIntoLastGame(SettingsPort& settings);

// The record stored under key. A value that is absent, empty or not a valid record (or, with
// columns above 0, one that holds cards beyond those columns) is replaced by the empty text.
std::optional<SavedGame> readSavedGame(SettingsPort& settings, SettingName key,
                                       int columns = 0);

// Marks that no game is saved.
void clearSavedGame(SettingsPort& settings);

}  // namespace plenwick::model
