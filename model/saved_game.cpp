/*
 * Turns a table into a record, the record into JSON text and back, and keeps that text in the
 * settings store. On saving, data runs from recordOf through encodeSavedGame to saveGame; on
 * loading, readSavedGame decodes the stored text and tableFromRecord lays the result out on a
 * fresh table. Decoding is strict about cards: one bitset follows them through all the piles, so a
 * card named twice or left out rejects the whole record. Time and score are lenient and fall back
 * to 0.
 */
#include "model/saved_game.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <nlohmann/json.hpp>

namespace plenwick::model {

using nlohmann::json;

namespace {

// Keeps the pile's order, bottom card first, which tableFromRecord needs to rebuild it by
// appending.
std::vector<CardEntry> entriesOf(const Table& table, const PileRef& ref) {
  std::vector<CardEntry> entries;
  for (int cardIndex : table.pile(ref)) entries.push_back({cardIndex, table.card(cardIndex).state});
  return entries;
}

json encodePile(const std::vector<CardEntry>& entries) {
  // Starting from an explicit array makes an empty pile encode as [] and not null, which
  // decodePile would refuse.
  json pile = json::array();
  for (const CardEntry& entry : entries) {
    pile.push_back(json::array({entry.cardIndex, std::string(stateText(entry.state))}));
  }
  return pile;
}

template <std::size_t N>
json encodePiles(const std::array<std::vector<CardEntry>, N>& piles) {
  json list = json::array();
  for (const auto& entries : piles) list.push_back(encodePile(entries));
  return list;
}

// Collects the entries of one pile; fails on anything but [index 1..52, "opened"|"closed"]
// and on a card already seen.
bool decodePile(const json& value, std::vector<CardEntry>& entries, std::bitset<kCardCount>& seen) {
  if (!value.is_array()) return false;
  for (const json& item : value) {
    if (!item.is_array() || item.size() != 2) return false;
    if (!item[0].is_number_integer() || !item[1].is_string()) return false;
    // Read as 64 bits so that the range check comes before the narrowing to int; a huge number
    // cannot wrap into 1..52.
    const auto cardIndex = item[0].get<std::int64_t>();
    if (cardIndex < 1 || cardIndex > kCardCount) return false;
    const auto state = stateFromText(item[1].get_ref<const std::string&>());
    if (!state) return false;
    const auto bit = static_cast<std::size_t>(cardIndex - 1);
    // seen is shared by all piles of a record, so this also catches a card that lies in two
    // different piles.
    if (seen.test(bit)) return false;
    seen.set(bit);
    entries.push_back({static_cast<int>(cardIndex), *state});
  }
  return true;
}

template <std::size_t N>
bool decodePiles(const json& value, std::array<std::vector<CardEntry>, N>& piles,
                 std::bitset<kCardCount>& seen) {
  if (!value.is_array() || value.size() != N) return false;
  for (std::size_t i = 0; i < N; ++i) {
    if (!decodePile(value[i], piles[i], seen)) return false;
  }
  return true;
}

// Time and score as whole numbers; a value that is no number, or one too large to count
// with safely (beyond 2^53), reads 0.
std::int64_t wholeNumber(const json& object, const char* member) {
  constexpr std::int64_t kLargest = std::int64_t{1} << 53;
  const auto it = object.find(member);
  if (it == object.end()) return 0;
  // The library counts unsigned numbers as integers too, so this test must come before
  // is_number_integer; otherwise a value above the signed range would be converted first.
  if (it->is_number_unsigned()) {
    const auto value = it->get<std::uint64_t>();
    return value > static_cast<std::uint64_t>(kLargest) ? 0 : static_cast<std::int64_t>(value);
  }
  if (it->is_number_integer()) {
    const auto value = it->get<std::int64_t>();
    // Parsed whole numbers of 0 and above took the unsigned branch, which leaves just the lower
    // bound to check here.
    return value < -kLargest ? 0 : value;
  }
  if (it->is_number_float()) {
    // Rounds downwards: 12.7 reads 12 and -0.5 reads -1. The range test must precede the cast,
    // because casting an infinite or too large double to an integer is undefined.
    const double value = std::floor(it->get<double>());
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(kLargest)) return 0;
    return static_cast<std::int64_t>(value);
  }
  return 0;
}

}  // namespace

SavedGame recordOf(const Table& table, std::int64_t time, std::int64_t score) {
  SavedGame record;
  for (int i = 1; i <= kColumnCount; ++i) record.stack[static_cast<std::size_t>(i - 1)] = entriesOf(table, column(i));
  for (int i = 1; i <= kStashSlotCount; ++i) record.stash[static_cast<std::size_t>(i - 1)] = entriesOf(table, stashSlot(i));
  record.deck = entriesOf(table, deckPile());
  record.deckout = entriesOf(table, deckoutPile());
  record.time = time;
  record.score = score;
  return record;
}

std::string encodeSavedGame(const SavedGame& record) {
  json object = json::object();
  object["stack"] = encodePiles(record.stack);
  object["stash"] = encodePiles(record.stash);
  object["deck"] = encodePile(record.deck);
  object["deckout"] = encodePile(record.deckout);
  object["time"] = record.time;
  object["score"] = record.score;
  return object.dump();
}

std::optional<SavedGame> decodeSavedGame(std::string_view text) {
  // With exceptions off, malformed text yields a discarded value, which is no object and so fails
  // the next test.
  const json object = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (!object.is_object()) return std::nullopt;
  // object is const, and operator[] on a const json must not be given a missing key, so presence
  // is settled before the reads below.
  for (const char* member : {"deck", "stash", "stack", "deckout"}) {
    if (!object.contains(member)) return std::nullopt;
  }
  SavedGame record;
  std::bitset<kCardCount> seen;
  if (!decodePiles(object["stack"], record.stack, seen)) return std::nullopt;
  if (!decodePiles(object["stash"], record.stash, seen)) return std::nullopt;
  if (!decodePile(object["deck"], record.deck, seen)) return std::nullopt;
  if (!decodePile(object["deckout"], record.deckout, seen)) return std::nullopt;
  // Every entry named a different card, so 52 entries name each card once.
  if (seen.count() != kCardCount) return std::nullopt;
  // Time is raised to at least 0, while the score may stay negative: the Vegas modes can start a
  // game at -52.
  record.time = std::max<std::int64_t>(0, wholeNumber(object, "time"));
  record.score = wholeNumber(object, "score");
  return record;
}

// With 6 columns in play this looks at columns 7 and 8. The test for i >= 1 keeps a negative count
// from indexing before the array.
bool holdsCardsBeyond(const SavedGame& record, int columns) {
  for (int i = columns + 1; i <= kColumnCount; ++i) {
    if (i >= 1 && !record.stack[static_cast<std::size_t>(i - 1)].empty()) return true;
  }
  return false;
}

// A new Table has all the cards in its deck, and place pulls each listed card out of there. Cards
// the record does not list would stay in the deck.
Table tableFromRecord(const SavedGame& record) {
  Table table;
  const auto lay = [&table](const std::vector<CardEntry>& entries, const PileRef& ref, bool takeState) {
    for (const CardEntry& entry : entries) {
      table.place(entry.cardIndex, ref);
      if (takeState) table.setState(entry.cardIndex, entry.state);
    }
  };
  for (int i = 1; i <= kColumnCount; ++i) lay(record.stack[static_cast<std::size_t>(i - 1)], column(i), true);
  for (int i = 1; i <= kStashSlotCount; ++i) lay(record.stash[static_cast<std::size_t>(i - 1)], stashSlot(i), true);
  // These cards may already lie in the deck; place takes each one out and appends it again, which
  // puts them in the record's order. Their recorded state is ignored and they keep the one from
  // the Table constructor.
  lay(record.deck, deckPile(), false);
  lay(record.deckout, deckoutPile(), false);
  return table;
}

void saveGame(SettingsPort& settings, const SavedGame& record, int columns, bool isRestart) {
  // the count first: a record never stands beside the count of an older game
  settings.set(isRestart ? kRestartGameColumnsKey : kLastGameColumnsKey, std::int64_t{columns});
  settings.set(isRestart ? kRestartGameKey : kLastGameKey, encodeSavedGame(record));
}

int savedGameColumns(SettingsPort& settings, int fallback) {
  const SettingValue stored = settings.get(kLastGameColumnsKey);
  if (!isInt(stored)) return fallback;
  const std::int64_t columns = asInt(stored);
  // The range 5..8 is checked on the 64-bit value before the cast, and a stored count outside it
  // gives the fallback as well.
  return columns >= kMinColumns && columns <= kColumnCount ? static_cast<int>(columns) : fallback;
}

void copyRestartIntoLastGame(SettingsPort& settings) {
  const SettingValue deal = settings.get(kRestartGameKey);
  // An empty text is what readSavedGame leaves behind for a rejected record, so it counts as no
  // deal and the game in progress stays untouched.
  if (!isText(deal) || asText(deal).empty()) return;
  settings.set(kLastGameColumnsKey, settings.get(kRestartGameColumnsKey));
  settings.set(kLastGameKey, deal);
}

std::optional<SavedGame> readSavedGame(SettingsPort& settings, SettingName key, int columns) {
  std::optional<SavedGame> record;
  const SettingValue value = settings.get(key);
  if (isText(value)) record = decodeSavedGame(asText(value));
  // columns 0 skips this check. A record that fails it is dropped just like an unreadable one.
  if (record && columns > 0 && holdsCardsBeyond(*record, columns)) record.reset();
  if (!record) settings.set(key, std::string());
  return record;
}

// The column count and the restart record stay, so copyRestartIntoLastGame can still bring the
// deal back.
void clearSavedGame(SettingsPort& settings) { settings.set(kLastGameKey, std::string()); }

}  // namespace plenwick::model
