/*
 * Runs SettingsStore against a real settings.db: constructing it detects the language, gives each
 * catalogue key without a row its default, and fills the map returned by settingsArray. get reads
 * the file, where a value sits in either a text or an integer column, so tests often check both
 * views. Because the constructor already writes, a test of rows that exist beforehand creates the
 * table itself, and tests that want an empty table pass an empty catalogue. Building a second
 * store on the same folder plays the next start.
 */
#include "storage/settings_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "storage/tests/store_test_support.h"

namespace plenwick {
namespace {

using eng::DbRows;
using eng::DbValue;
using testing::catalogueOf;
using testing::countRows;
using testing::intEntry;
using testing::settingNamed;
using testing::TempDir;
using testing::textEntry;

// What get returns for a missing row as well as for an empty value.
const SettingValue kZero{std::int64_t{0}};

SettingValue num(std::int64_t v) { return SettingValue{v}; }
SettingValue txt(const char* v) { return SettingValue{std::string(v)}; }

// Holds no store, unlike a fixture that opens one up front: each test picks the interface language
// and catalogue, and some must put rows in the file before the first start.
class StorageSettingsStore : public ::testing::Test {
 protected:
  TempDir dir;
  // Also creates the file when no store has done so yet, which the kept-row tests rely on.
  eng::Database raw() { return eng::Database(dir / "settings.db"); }
  std::int64_t rowsFor(const std::string& key) {
    auto db = raw();
    const auto rows = db.query(R"(SELECT count(*) FROM settings WHERE "key" = ?)", key);
    // A count gives one row even when nothing matches, so an empty result means the query failed.
    // The -1 keeps that from passing as a count of 0.
    return rows.empty() ? -1 : std::get<std::int64_t>(rows[0][0]);
  }
  std::int64_t allRows() {
    auto db = raw();
    return countRows(db, "SELECT count(*) FROM settings");
  }
};

// The catalogue's own defaults for the keys that the first start may override.
SettingsCatalogue overridableCatalogue() {
  // The deck defaults 9 and 44 differ from the overrides 3 and 13, so a test can tell which one
  // was stored. sound has no override and must keep its 1 in every language.
  return catalogueOf({textEntry("lang", "ja"), intEntry("decktype", 9), intEntry("back", 44), intEntry("sound", 1)});
}

// ui is the input; the other fields are what the first start must store. For example, "es" is not
// offered, so the language becomes "en" and the deck values 3 and 13.
struct FirstStartCase {
  const char* ui;
  const char* lang;
  std::int64_t decktype;
  std::int64_t back;
};

// Outside Russian decktype and back are 3 and 13 whatever the catalogue says; in Russian they
// follow the catalogue (9 and 44 here).
const FirstStartCase kFirstStarts[] = {
    {"English", "en", 3, 13},
    {"Русский", "ru", 9, 44},
    {"pt-BR", "pt", 3, 13},
    {"es", "en", 3, 13},
    {"Беларуская", "ru", 9, 44},
    {"日本語", "ja", 3, 13},
};

class StorageSettingsFirstStart : public StorageSettingsStore, public ::testing::WithParamInterface<FirstStartCase> {};

TEST_P(StorageSettingsFirstStart, StoresTheLanguageAndItsDeckDefaults) {
  const FirstStartCase& c = GetParam();
  SettingsStore store(dir.path(), c.ui, overridableCatalogue());
  EXPECT_EQ(store.detectedLanguage(), c.lang);
  EXPECT_EQ(store.get("lang"), txt(c.lang));
  EXPECT_EQ(store.get("decktype"), num(c.decktype));
  EXPECT_EQ(store.get("back"), num(c.back));
  EXPECT_EQ(store.get("sound"), num(1));
  EXPECT_EQ(store.settingsArray().at("lang"), txt(c.lang));
  EXPECT_EQ(store.settingsArray().at("decktype"), num(c.decktype));
  EXPECT_EQ(store.settingsArray().at("back"), num(c.back));
  // Four catalogue keys give four rows: an override takes the place of the default and does not
  // add a second row for the key.
  EXPECT_EQ(allRows(), 4);
}

INSTANTIATE_TEST_SUITE_P(Languages, StorageSettingsFirstStart, ::testing::ValuesIn(kFirstStarts));

// Started in Russian because decktype and back then follow the catalogue, which leaves lang as the
// one key whose stored value differs from its default.
TEST_F(StorageSettingsStore, FirstStartWritesEveryStandardCatalogueDefaultOnce) {
  SettingsStore store(dir.path(), "Русский");
  // A set, so that a key listed in more than one group counts once, as it has a single row.
  std::set<std::string> keys;
  for (const auto& group : store.settingsList()) {
    for (const auto& entry : group.settings) {
      keys.insert(entry.key);
      const SettingValue expected = entry.key == "lang" ? txt("ru") : entry.defaultValue;
      if (const std::optional<SettingName> name = findSettingName(entry.key)) {
        // An empty text default reads as zero through get, while the map below still holds the
        // empty text.
        EXPECT_EQ(store.get(*name), isText(expected) && asText(expected).empty() ? kZero : expected) << entry.key;
      } else {  // a support row, outside the store's names: its row holds the default all the same
        EXPECT_EQ(raw().query(R"(SELECT "int" FROM settings WHERE "key" = ?)", entry.key),
                  (DbRows{{DbValue{asInt(expected)}}}))
            << entry.key;
      }
      EXPECT_EQ(store.settingsArray().at(entry.key), expected) << entry.key;
      EXPECT_EQ(rowsFor(entry.key), 1) << entry.key;
    }
  }
  // Equal totals show that the first start writes no row outside the catalogue.
  EXPECT_EQ(allRows(), static_cast<std::int64_t>(keys.size()));
  EXPECT_EQ(store.languagesList(), (std::vector<std::string>{"en", "ru", "ja", "ko", "zh", "pt"}));
}

TEST_F(StorageSettingsStore, FirstStartOutsideRussianOverridesTheStandardDeckDefaults) {
  SettingsStore store(dir.path(), "English");
  EXPECT_EQ(store.get("lang"), txt("en"));
  EXPECT_EQ(store.get("decktype"), num(3));
  EXPECT_EQ(store.get("back"), num(13));
}

// The second start uses another language on purpose: neither detection nor the deck values may
// touch existing rows. The stored 0 and -1 check that such values are not mistaken for missing
// ones.
TEST_F(StorageSettingsStore, SecondStartKeepsEveryStoredValue) {
  {
    // The inner scope closes the first store before the second one opens the file.
    SettingsStore first(dir.path(), "English");
    first.set("sound", num(0));
    first.set("lang", txt("ja"));
    first.set("decktype", num(5));
    first.set("back", num(0));
    first.set("bg", num(-1));
    first.set("wins", num(12));
    first.set("lastGame", txt("{\"deck\":[]}"));
  }
  const std::int64_t rowsBefore = allRows();
  SettingsStore second(dir.path(), "Русский");
  EXPECT_EQ(second.get("sound"), num(0));
  EXPECT_EQ(second.get("lang"), txt("ja"));
  EXPECT_EQ(second.get("decktype"), num(5));
  EXPECT_EQ(second.get("back"), num(0));
  EXPECT_EQ(second.get("bg"), num(-1));
  EXPECT_EQ(second.get("wins"), num(12));
  EXPECT_EQ(second.get("lastGame"), txt("{\"deck\":[]}"));
  EXPECT_EQ(second.settingsArray().at("lang"), txt("ja"));
  EXPECT_EQ(second.settingsArray().at("sound"), num(0));
  EXPECT_EQ(allRows(), rowsBefore);
}

// The first start leaves three rows, two from the catalogue and one from wins. The second adds
// deals and gcid, making five, and columns keeps the player's 6 instead of going back to 8.
TEST_F(StorageSettingsStore, AGrownCatalogueAddsOnlyItsNewEntries) {
  {
    SettingsStore first(dir.path(), "English", catalogueOf({intEntry("sound", 1), intEntry("columns", 8)}));
    first.set("columns", num(6));
    first.set("wins", num(3));
  }
  SettingsStore second(dir.path(), "English",
                       catalogueOf({intEntry("sound", 1), intEntry("columns", 8), intEntry("deals", 7),
                                    textEntry("gcid", "hi")}));
  EXPECT_EQ(second.get("deals"), num(7));
  EXPECT_EQ(second.get("gcid"), txt("hi"));
  EXPECT_EQ(second.get("columns"), num(6));
  EXPECT_EQ(second.get("sound"), num(1));
  EXPECT_EQ(second.get("wins"), num(3));
  EXPECT_EQ(allRows(), 5);
  // A text default goes to the text column.
  auto db = raw();
  EXPECT_EQ(db.query(R"(SELECT "text", "int" FROM settings WHERE "key" = 'gcid')"),
            (DbRows{{DbValue{"hi"}, DbValue{}}}));
}

// A key that already has a row keeps it, however empty its column; the settings screen sees
// the column as it is.
struct KeptRowCase {
  const char* name;
  SettingsEntry entry;
  DbValue text, number;
  // No value means that the key must be absent from the map, not present with an empty value.
  std::optional<SettingValue> shown;  // in settingsArray
  SettingValue read;                  // by get
};

// The map looks only at the column that matches the kind of the default, whereas get considers
// both. With sound as an integer setting, a row holding the text "odd" and no integer is left out
// of the map, yet get returns "odd". An empty text appears in the map as it is but reads as zero.
const KeptRowCase kKeptRows[] = {
    {"intColumnNull", intEntry("sound", 1), DbValue{"odd"}, DbValue{}, std::nullopt, txt("odd")},
    {"textColumnEmpty", textEntry("gcid", "hi"), DbValue{""}, DbValue{}, txt(""), kZero},
    {"textColumnNull", textEntry("gcid", "hi"), DbValue{}, DbValue{std::int64_t{4}}, std::nullopt, num(4)},
    {"intColumnZero", intEntry("sound", 1), DbValue{}, DbValue{std::int64_t{0}}, num(0), num(0)},
};

class StorageSettingsKeptRow : public StorageSettingsStore, public ::testing::WithParamInterface<KeptRowCase> {};

TEST_P(StorageSettingsKeptRow, IsNotRefilledByTheDefaultsPass) {
  const KeptRowCase& c = GetParam();
  {
    // The table has to exist with its row before the store is built, because the constructor runs
    // the defaults pass.
    auto db = raw();
    ASSERT_TRUE(db.exec(R"(CREATE TABLE settings (id INTEGER PRIMARY KEY AUTOINCREMENT, "key" TEXT, "text" TEXT,)"
                        R"( "int" INTEGER, "hash" TEXT))"));
    ASSERT_TRUE(db.exec(R"(INSERT INTO settings ("key", "text", "int") VALUES (?, ?, ?))", c.entry.key, c.text,
                        c.number));
  }
  SettingsStore store(dir.path(), "English", catalogueOf({c.entry}));
  const auto& shown = store.settingsArray();
  if (c.shown) {
    // An ASSERT, since at() on the next line would throw for a missing key.
    ASSERT_EQ(shown.count(c.entry.key), 1u);
    EXPECT_EQ(shown.at(c.entry.key), *c.shown);
  } else {
    EXPECT_EQ(shown.count(c.entry.key), 0u);
  }
  EXPECT_EQ(store.get(settingNamed(c.entry.key)), c.read);
  EXPECT_EQ(rowsFor(c.entry.key), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, StorageSettingsKeptRow, ::testing::ValuesIn(kKeptRows),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// get and set as callers use them.
TEST_F(StorageSettingsStore, GetOfAKeyWithoutARowIsTheIntegerZero) {
  SettingsStore store(dir.path(), "English");
  EXPECT_EQ(store.get("rated"), kZero);
  EXPECT_EQ(rowsFor("rated"), 0) << "reading creates no row";
}

// The two views differ here: get turns the empty text into zero, while the map keeps it as text.
TEST_F(StorageSettingsStore, AnEmptyTextReadsAsZero) {
  SettingsStore store(dir.path(), "English");
  store.set("gcid", txt(""));
  EXPECT_EQ(store.get("gcid"), kZero);
  EXPECT_EQ(store.settingsArray().at("gcid"), txt(""));
}

// Clearing stores an empty text in the same row and deletes nothing, so get gives zero while the
// row count stays 1.
TEST_F(StorageSettingsStore, SavedGameTextRoundTripsAndClears) {
  SettingsStore store(dir.path(), "English");
  const std::string record = R"({"deck":[],"stash":{"1":["113"]},"note":"it's \"quoted\"; DROP TABLE settings;"})";
  store.set("lastGame", SettingValue{record});
  EXPECT_EQ(store.get("lastGame"), SettingValue{record});
  store.set("lastGame", txt(""));
  EXPECT_EQ(store.get("lastGame"), kZero);
  EXPECT_EQ(rowsFor("lastGame"), 1);
}

// The missing key reads as 0, so the first step stores 1 and creates the row; the next one reads 1
// and updates that row to 2.
TEST_F(StorageSettingsStore, CountingUpFromAMissingKeyStoresOne) {
  SettingsStore store(dir.path(), "English");
  store.set("wins", num(asInt(store.get("wins")) + 1));
  EXPECT_EQ(store.get("wins"), num(1));
  store.set("wins", num(asInt(store.get("wins")) + 1));
  EXPECT_EQ(store.get("wins"), num(2));
  EXPECT_EQ(rowsFor("wins"), 1);
}

struct RoundTripCase {
  const char* name;
  SettingValue value;
  SettingValue read;
};

const RoundTripCase kRoundTrips[] = {
    {"numericTextStaysText", txt("57"), txt("57")},
    {"zeroTextStaysText", txt("0"), txt("0")},
    {"negative", num(-1), num(-1)},
    {"large", num(9007199254740993), num(9007199254740993)},
    {"unicode", txt("日本語 Русский"), txt("日本語 Русский")},
    {"zero", num(0), num(0)},
};

class StorageSettingsRoundTrip : public StorageSettingsStore, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(StorageSettingsRoundTrip, KeepsTheKindOfTheValue) {
  SettingsStore store(dir.path(), "English", catalogueOf({}));
  store.set("gcid", GetParam().value);
  EXPECT_EQ(store.get("gcid"), GetParam().read);
  // A new store with an empty catalogue can know the value only from the file, so this checks that
  // the kind is kept there too.
  EXPECT_EQ(SettingsStore(dir.path(), "English", catalogueOf({})).get("gcid"), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Values, StorageSettingsRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The integer wins a read, so each write clears the other column: the last value written is read.
TEST_F(StorageSettingsStore, AWriteClearsTheOtherColumn) {
  SettingsStore store(dir.path(), "English", catalogueOf({}));
  store.set("lastGame", num(0));
  // If the earlier 0 stayed in the int column, get would return it and the saved text would be
  // hidden.
  store.set("lastGame", txt("{game}"));
  EXPECT_EQ(store.get("lastGame"), txt("{game}"));
  store.set("lastGame", num(7));
  EXPECT_EQ(store.get("lastGame"), num(7));
  auto db = raw();
  // Planted from outside so that the next write has something to lose: removing the row and
  // inserting a new one would drop the hash, while an update in place keeps it.
  ASSERT_TRUE(db.exec(R"(UPDATE settings SET "hash" = 'h' WHERE "key" = 'lastGame')"));
  store.set("lastGame", txt("abc"));
  EXPECT_EQ(db.query(R"(SELECT "text", "int", "hash" FROM settings WHERE "key" = 'lastGame')"),
            (DbRows{{DbValue{"abc"}, DbValue{}, DbValue{"h"}}}))
      << "the hash is left as it was";
}

// A catalogue's key is a text from outside the store's names: the defaults pass and the settings
// screen's read take it as it is.
TEST_F(StorageSettingsStore, KeysAndValuesWithQuotesAndSqlAreStoredVerbatim) {
  // The single quote would end a string literal and the double quote an identifier, so the key
  // tests both ways of pasting it into a statement.
  const std::string key = R"(it's"; DROP TABLE settings; --)";
  SettingsStore store(dir.path(), "English", catalogueOf({textEntry(key, "x'); DELETE FROM settings; --")}));
  EXPECT_EQ(raw().query(R"(SELECT "text" FROM settings WHERE "key" = ?)", key),
            (DbRows{{DbValue{"x'); DELETE FROM settings; --"}}}));
  store.set("gcid", txt("y'); DROP TABLE settings; --"));
  EXPECT_EQ(store.get("gcid"), txt("y'); DROP TABLE settings; --"));
  store.set("wins", num(1));
  // The catalogue's key, gcid and wins make three rows, so neither the DELETE nor the DROP in the
  // texts was executed.
  EXPECT_EQ(allRows(), 3);
}

// A change made over another connection shows in the next get, but not in the map. Code that needs
// the current value has to call get.
TEST_F(StorageSettingsStore, EveryGetReadsTheFile) {
  SettingsStore store(dir.path(), "English", catalogueOf({}));
  store.set("games", num(1));
  auto db = raw();
  ASSERT_TRUE(db.exec(R"(UPDATE settings SET "int" = 2 WHERE "key" = 'games')"));
  EXPECT_EQ(store.get("games"), num(2));
  EXPECT_EQ(store.settingsArray().at("games"), num(1)) << "only set and the defaults pass fill it";
}

// Rows another version or program left behind, and what get makes of them.
struct RowCase {
  const char* name;
  // Inserted in this order, so the last pair gets the highest id.
  std::vector<std::pair<DbValue, DbValue>> rows;  // text, int
  SettingValue read;
};

// The integer goes before the text only within one row; between rows the later one wins, so a text
// "b" beats an earlier integer 1. A last row with both columns NULL is passed over and "a" stands,
// whereas in data.db such a row reads as zero. Integer affinity stores 3.0 as 3 and leaves "ab"
// and the empty text as text.
const RowCase kRows[] = {
    {"integerBeatsText", {{DbValue{"hello"}, DbValue{std::int64_t{5}}}}, num(5)},
    {"textAlone", {{DbValue{"hello"}, DbValue{}}}, txt("hello")},
    {"emptyTextAlone", {{DbValue{""}, DbValue{}}}, kZero},
    {"bothEmpty", {{DbValue{}, DbValue{}}}, kZero},
    {"emptyTextInIntColumn", {{DbValue{}, DbValue{""}}}, kZero},
    {"wordInIntColumn", {{DbValue{}, DbValue{"ab"}}}, txt("ab")},
    {"lastRowWins", {{DbValue{}, DbValue{std::int64_t{1}}}, {DbValue{}, DbValue{std::int64_t{2}}}}, num(2)},
    {"lastRowTextWins", {{DbValue{}, DbValue{std::int64_t{1}}}, {DbValue{"b"}, DbValue{}}}, txt("b")},
    {"emptyLastRowChangesNothing", {{DbValue{"a"}, DbValue{}}, {DbValue{}, DbValue{}}}, txt("a")},
    {"wholeRealReadsAsInteger", {{DbValue{}, DbValue{3.0}}}, num(3)},
};

class StorageSettingsStoredRows : public StorageSettingsStore, public ::testing::WithParamInterface<RowCase> {};

TEST_P(StorageSettingsStoredRows, GetTakesTheIntegerOverTheTextAndTheLastRow) {
  // Built before the inserts because it creates the table they need; the empty catalogue leaves
  // that table without rows.
  SettingsStore store(dir.path(), "English", catalogueOf({}));
  auto db = raw();
  for (const auto& [text, number] : GetParam().rows) {
    ASSERT_TRUE(db.exec(R"(INSERT INTO settings ("key", "text", "int") VALUES ('wins', ?, ?))", text, number));
  }
  EXPECT_EQ(store.get("wins"), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Rows, StorageSettingsStoredRows, ::testing::ValuesIn(kRows),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The write goes by key and not by id, so both rows become 9 and it does not matter which one a
// later read picks.
TEST_F(StorageSettingsStore, SetWritesEveryRowOfADuplicatedKey) {
  SettingsStore store(dir.path(), "English", catalogueOf({}));
  auto db = raw();
  ASSERT_TRUE(db.exec(R"(INSERT INTO settings ("key", "int") VALUES ('wins', 1), ('wins', 2))"));
  store.set("wins", num(9));
  EXPECT_EQ(store.get("wins"), num(9));
  EXPECT_EQ(rowsFor("wins"), 2) << "no third row";
}

TEST_F(StorageSettingsStore, TableHasExactlyTheStoredColumns) {
  SettingsStore store(dir.path(), "English", catalogueOf({}));
  // SQLite adds a table's entry to sqlite_sequence at its first insert, so the check at the end
  // needs a row to have been written.
  store.set("wins", num(1));
  auto db = raw();
  // cid, name, type, notnull, default, pk
  const DbRows columns = db.query("PRAGMA table_info(settings)");
  // Must stop the test on a mismatch, because the loop below uses the same index for the five
  // expected entries.
  ASSERT_EQ(columns.size(), 5u);
  const std::pair<const char*, const char*> expected[] = {
      {"id", "INTEGER"}, {"key", "TEXT"}, {"text", "TEXT"}, {"int", "INTEGER"}, {"hash", "TEXT"}};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(columns[i][1], DbValue{expected[i].first});
    EXPECT_EQ(columns[i][2], DbValue{expected[i].second});
    // Only the first column, id, carries the primary key flag.
    EXPECT_EQ(columns[i][5], DbValue{std::int64_t{i == 0 ? 1 : 0}});
  }
  EXPECT_EQ(countRows(db, "SELECT count(*) FROM sqlite_sequence WHERE name = 'settings'"), 1)
      << "the id is AUTOINCREMENT";
}

TEST_F(StorageSettingsStore, AnUnusableFolderPlaysOnInMemoryAndSaysSo) {
  // A regular file under that name keeps the store from creating a folder or a database there.
  std::ofstream(dir / "blocked") << "a file where the documents folder should be";
  SettingsStore store(dir / "blocked", "English");
  EXPECT_TRUE(store.file().inMemory());
  EXPECT_FALSE(store.storageNotice().empty());
  // Compares the two views with each other and not with a fixed number, so the test holds whatever
  // default the standard catalogue gives sound.
  EXPECT_EQ(store.get("sound"), store.settingsArray().at("sound")) << "the defaults hold in memory";
  store.set("sound", num(0));
  EXPECT_EQ(store.get("sound"), num(0));
  EXPECT_EQ(store.settingsArray().at("lang"), txt("en"));
}

TEST_F(StorageSettingsStore, CreatesAMissingDocumentsFolder) {
  // Neither docs nor inner exists yet, so the store has to create both levels before it can open
  // its file.
  SettingsStore store(dir / "docs" / "inner", "English", catalogueOf({intEntry("sound", 1)}));
  EXPECT_EQ(store.get("sound"), num(1));
  EXPECT_TRUE(std::filesystem::exists(dir / "docs" / "inner" / "settings.db"));
}

TEST_F(StorageSettingsStore, ServesAsTheSettingsPort) {
  SettingsStore store(dir.path(), "English", catalogueOf({}));
  // Calls through the interface must reach the same rows as direct ones, and a negative score must
  // keep its sign.
  SettingsPort& port = store;
  port.set("vegas_score", num(-52));
  EXPECT_EQ(port.get("vegas_score"), num(-52));
}

}  // namespace
}  // namespace plenwick
