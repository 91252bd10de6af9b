/*
 * Checks the shipped settings catalogue, the table of known setting keys and the helpers that turn
 * a choice into its title. The fixture builds the catalogue from settings_catalogue::init() for
 * each test, and the tests compare it in both directions with settingKeys(), so a key added to one
 * side alone fails here. Value-parameterised suites run one check over the choices of several
 * settings and over the deck designs. The title tests near the end use a small hand-made entry
 * instead, so their expectations do not move when the catalogue changes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "storage/setting_keys.h"
#include "storage/settings_catalogue.h"

namespace plenwick {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Spells out the integer kind, because a setting value holds either an integer or a text and the
// two never compare equal.
SettingValue num(std::int64_t v) { return SettingValue{v}; }

// Googletest makes a new fixture object for each test, so no test sees another's catalogue. The
// list is a member so that the references entry() hands out last as long as the test.
class StorageStandardCatalogue : public ::testing::Test {
 protected:
  std::vector<SettingsGroup> groups = settings_catalogue::init();

  // Throws when the key is missing instead of returning a null pointer. Googletest reports the
  // exception as a failure of the running test, so callers can use the reference without a check
  // of their own.
  const SettingsEntry& entry(const std::string& key) {
    const SettingsEntry* e = findEntry(groups, key);
    if (!e) throw std::runtime_error("no catalogue entry " + key);
    return *e;
  }
  // Keeps the catalogue's order and any duplicates; callers that do not care about the order sort
  // the result themselves.
  std::vector<SettingValue> valuesOf(const std::string& key) {
    std::vector<SettingValue> values;
    for (const auto& c : entry(key).values) values.push_back(c.value);
    return values;
  }
};

// Both ends are included: range(5, 8) gives 5, 6, 7, 8. With from above to, the result is empty.
std::vector<SettingValue> range(std::int64_t from, std::int64_t to) {
  std::vector<SettingValue> values;
  for (std::int64_t v = from; v <= to; ++v) values.push_back(v);
  return values;
}

// Collects the titles of groups, entries and choices as pointers into the argument, without
// copying them. The groups must therefore outlive the result, and a temporary list must not be
// passed.
std::vector<const Titles*> allTitles(const std::vector<SettingsGroup>& groups) {
  std::vector<const Titles*> titles;
  for (const auto& g : groups) {
    titles.push_back(&g.group);
    for (const auto& e : g.settings) {
      titles.push_back(&e.name);
      for (const auto& c : e.values) titles.push_back(&c.name);
    }
  }
  return titles;
}

// Goes from the key table to the catalogue; the next test goes the other way. Keys not marked as
// catalogue keys are skipped, since the settings screen has no row for them.
TEST_F(StorageStandardCatalogue, EveryCatalogueKeyOfTheVocabularyIsAnEntryWithItsDefault) {
  for (const SettingKey& key : settingKeys()) {
    if (!key.catalogue) continue;
    const SettingsEntry* e = findEntry(groups, key.key.text());
    // ASSERT rather than EXPECT, because the lines below dereference the entry.
    ASSERT_NE(e, nullptr) << key.key.text();
    EXPECT_EQ(e->var, key.type) << key.key.text();
    EXPECT_EQ(isText(e->defaultValue), key.type == ValueColumn::Text) << key.key.text();
    // Only a fixed default can be compared by value. For the other kinds the check above still
    // requires the default to be of the column's kind, text or integer.
    if (key.defaultKind == KeyDefault::Fixed) {
      EXPECT_EQ(e->defaultValue, key.defaultValue) << key.key.text();
    }
    EXPECT_NE(e->type, EntryType::Support) << key.key.text();
  }
}

TEST_F(StorageStandardCatalogue, EntriesOutsideTheVocabularyAreOnlySupportRows) {
  // One set spans all the groups, so a key repeated in a different group is caught as well as one
  // repeated within its own.
  std::set<std::string> keys;
  for (const auto& g : groups) {
    for (const auto& e : g.settings) {
      EXPECT_TRUE(keys.insert(e.key).second) << "duplicate key " << e.key;
      const SettingKey* known = findSettingKey(e.key);
      // A key passes here either as a catalogue key of the table or as a support row. One that the
      // table knows but does not mark as a catalogue key is held to the support rules too.
      if (!known || !known->catalogue) {
        EXPECT_EQ(e.type, EntryType::Support) << e.key << " is written by the app, not the screen";
        EXPECT_THAT(e.lock_link, ::testing::AnyOf("support", "rate")) << e.key;
      }
    }
  }
}

TEST(StorageSettingKeys, VocabularyIsCompleteAndUnique) {
  std::set<std::string_view> keys;
  for (const auto& k : settingKeys()) EXPECT_TRUE(keys.insert(k.key.text()).second) << k.key.text();
  for (const char* key : {"sound", "lang", "backlight", "lefthanded", "columns", "scores", "undo", "animspeed",
                          "unlimited_move", "compact_stack", "fullwidth", "bg", "back", "decktype", "deck_type",
                          "overlay_type", "oldness", "nogoogle", "lastGame", "restartGame", "last_logo", "gcid",
                          "games", "wins", "deals", "wins_in_row", "vegas_score", "rated", "doNotShowAnnounces",
                          "collected", "collected_style", "collected_chinese", "collectedrare", "lastGameColumns",
                          "restartGameColumns", "hints", "winnable_deals", "lost_mark_explained"}) {
    EXPECT_TRUE(keys.count(key)) << key;
  }
  // The list above has 38 distinct names, so together with this count it pins the exact set. A new
  // key needs both a name in the list and a higher count.
  EXPECT_EQ(keys.size(), 38u);
  // These are the values stored on a first start outside Russian. They differ from the catalogue's
  // own defaults, which apply to Russian.
  EXPECT_EQ(findSettingKey("back")->defaultOutsideRussian, 13);
  EXPECT_EQ(findSettingKey("decktype")->defaultOutsideRussian, 3);
  EXPECT_EQ(findSettingKey("lastGame")->type, ValueColumn::Text);
  EXPECT_EQ(findSettingKey("nowhere"), nullptr);
}

// The names every caller reads and writes by are the table's keys, one row each: a name without
// a row would read 0 with no type or default, and a row without a name could not be read.
TEST(StorageSettingKeys, EveryNameCallersUseHasItsRow) {
  for (std::string_view name : kSettingNames) EXPECT_NE(findSettingKey(name), nullptr) << name;
  // Equal sizes complete the match: each name has a row by the loop above, and the previous test
  // shows that no two rows share a key, so no row is left without a name.
  EXPECT_EQ(settingKeys().size(), std::size(kSettingNames));
  // Evaluated by the compiler, so isSettingName must stay constexpr. The second name is misspelt
  // on purpose, to show that a wrong name is rejected.
  static_assert(SettingName::isSettingName("lastGame") && !SettingName::isSettingName("lastGme"));
  EXPECT_EQ(findSettingName("decktype"), SettingName("decktype"));
  // A text that is no setting name, the empty one included, gives nullopt and not an exception.
  EXPECT_EQ(findSettingName("decktyp"), std::nullopt);
  EXPECT_EQ(findSettingName(""), std::nullopt);
}

TEST_F(StorageStandardCatalogue, TheFirstGroupIsCommonAndBeginsWithSound) {
  ASSERT_FALSE(groups.empty());
  const Titles& g = groups[0].group;
  EXPECT_THAT((std::vector<std::string>{g.en, g.ru, g.ja, g.ko, g.zh, g.pt}),
              ElementsAre("COMMON", "ОБЩИЕ", "一般", "공통", "普通", "COMUM"));
  // Guards the access to the first entry; indexing an empty vector is undefined behaviour.
  ASSERT_FALSE(groups[0].settings.empty());
  const SettingsEntry& sound = groups[0].settings[0];
  EXPECT_EQ(sound.key, "sound");
  EXPECT_EQ(sound.var, ValueColumn::Int);
  EXPECT_EQ(sound.defaultValue, num(1));
  EXPECT_EQ(sound.type, EntryType::Switch);
  EXPECT_TRUE(sound.values.empty());
  const Titles& n = sound.name;
  EXPECT_THAT((std::vector<std::string>{n.en, n.ru, n.ja, n.ko, n.zh, n.pt}),
              ElementsAre("Sound", "Звук", "サウンド", "소리", "声音", "Som"));
}

TEST_F(StorageStandardCatalogue, EveryTitleExistsInAllSixLanguages) {
  for (const Titles* t : allTitles(groups)) {
    for (const std::string* s : {&t->en, &t->ru, &t->ja, &t->ko, &t->zh, &t->pt}) {
      EXPECT_FALSE(s->empty()) << "untranslated: " << t->en;
    }
  }
  // Only the English text is tested for capitals, as islower looks at single bytes and cannot
  // judge the multi-byte letters of the other languages. The lambda takes unsigned char because a
  // negative char passed to islower is undefined behaviour.
  for (const auto& g : groups) {
    const std::string& en = g.group.en;
    EXPECT_TRUE(std::none_of(en.begin(), en.end(), [](unsigned char ch) { return std::islower(ch); })) << en;
  }
}

TEST_F(StorageStandardCatalogue, LanguageChoicesAreTheOfferedLanguagesInTheirOwnNames) {
  // ElementsAre compares the order too, so moving a language within the list fails here.
  EXPECT_THAT(settings_catalogue::langList(), ElementsAre("en", "ru", "ja", "ko", "zh", "pt"));
  const SettingsEntry& lang = entry("lang");
  EXPECT_EQ(lang.var, ValueColumn::Text);
  const std::map<std::string, std::string> ownNames{{"en", "English"}, {"ru", "Русский"}, {"ja", "日本語"},
                                                    {"ko", "한국어"}, {"zh", "中文"},   {"pt", "Português"}};
  // The size together with the lookup by at() below bounds the set: a choice whose code is not in
  // ownNames throws and fails the test.
  ASSERT_EQ(lang.values.size(), 6u);
  for (const auto& c : lang.values) {
    const std::string& own = ownNames.at(asText(c.value));
    // A language's name is the same whatever language the screen is in, so that players can find
    // their own even when they cannot read the current one.
    for (const std::string* s : {&c.name.en, &c.name.ru, &c.name.ja, &c.name.ko, &c.name.zh, &c.name.pt}) {
      EXPECT_EQ(*s, own);
    }
  }
}

// The key also becomes the test's name in the instantiation below, so it must be unique there and
// hold only letters, digits and underscores, as googletest requires.
struct ChoicesCase {
  const char* key;
  std::vector<SettingValue> values;
};

// Mixes in WithParamInterface rather than deriving from TestWithParam, which would bring in
// testing::Test a second time beside the fixture's own.
class StorageCatalogueChoices : public StorageStandardCatalogue, public ::testing::WithParamInterface<ChoicesCase> {};

// Both lists are sorted first, so the order on the screen is free. They stay vectors and do not
// become sets, so a value offered twice still makes them differ.
TEST_P(StorageCatalogueChoices, OfferExactlyTheValuesTheGameKnows) {
  std::vector<SettingValue> offered = valuesOf(GetParam().key);
  std::vector<SettingValue> expected = GetParam().values;
  std::sort(offered.begin(), offered.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(offered, expected);
  EXPECT_EQ(entry(GetParam().key).type, EntryType::Select);
}

// The random choice has a value outside the numbered run: withRandom(-1, 22) gives -1, then 1 to
// 22, 23 values in all.
std::vector<SettingValue> withRandom(std::int64_t random, std::int64_t last) {
  auto values = range(1, last);
  values.insert(values.begin(), random);
  return values;
}

// withRareAndRandom(101, 0, 67) gives 101, 0, then 1 to 67, 69 values in all.
std::vector<SettingValue> withRareAndRandom(std::int64_t rare, std::int64_t random, std::int64_t last) {
  auto values = withRandom(random, last);
  values.insert(values.begin(), rare);
  return values;
}

INSTANTIATE_TEST_SUITE_P(
    Selects, StorageCatalogueChoices,
    ::testing::Values(ChoicesCase{"columns", range(5, 8)}, ChoicesCase{"scores", range(0, 3)},
                      // 2 stands for "no limit", the one value between the limited modes.
                      ChoicesCase{"undo", {num(1), num(2), num(3), num(4), num(5)}},
                      ChoicesCase{"animspeed", range(1, 3)}, ChoicesCase{"bg", withRandom(-1, 22)},
                      ChoicesCase{"back", withRareAndRandom(101, 0, 67)}, ChoicesCase{"decktype", range(1, 12)},
                      ChoicesCase{"lang", {SettingValue{"en"}, SettingValue{"ru"}, SettingValue{"ja"},
                                           SettingValue{"ko"}, SettingValue{"zh"}, SettingValue{"pt"}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.key); });

// Treats each entry by its type: a switch has no choice list and must default to 0 or 1, a select
// is checked against its choices, and support rows are passed over.
TEST_F(StorageStandardCatalogue, SelectsOfferTheirDefaultAndNoValueTwice) {
  for (const auto& g : groups) {
    for (const auto& e : g.settings) {
      if (e.type == EntryType::Switch) {
        EXPECT_TRUE(e.defaultValue == num(0) || e.defaultValue == num(1)) << e.key;
        EXPECT_TRUE(e.values.empty()) << e.key;
      }
      if (e.type != EntryType::Select) continue;
      // The default has to be among the choices, because currentChoiceTitle gives an empty text
      // for a value that is not offered.
      EXPECT_TRUE(findChoice(e, e.defaultValue).has_value()) << e.key;
      std::set<SettingValue> seen;
      for (const auto& c : e.values) {
        EXPECT_TRUE(seen.insert(c.value).second) << e.key;
        // The set above would accept both 1 and "1", as values of different kinds are different
        // values; this check keeps the choices to the kind of the entry's column.
        EXPECT_EQ(isText(c.value), e.var == ValueColumn::Text) << e.key << " has a value of the wrong kind";
      }
    }
  }
}

TEST_F(StorageStandardCatalogue, AgedLookIsAPercentageAndIncludesFull) {
  for (const auto& v : valuesOf("oldness")) {
    EXPECT_GE(asInt(v), 0);
    EXPECT_LE(asInt(v), 100);
  }
  // The collection's aged design writes 100; the screen must be able to show it.
  EXPECT_TRUE(findChoice(entry("oldness"), num(100)).has_value());
  EXPECT_TRUE(findChoice(entry("oldness"), num(0)).has_value());
}

TEST_F(StorageStandardCatalogue, BacksShowTheirDesignAndAreNumberedByIt) {
  const SettingsEntry& back = entry("back");
  for (std::int64_t n = 1; n <= 67; ++n) {
    // Looks the choice up by value, not by position, because the list also holds the random and
    // rare choices. For 5, the choice found must show "back5" and be titled "Design 5".
    const auto index = findChoice(back, num(n));
    ASSERT_TRUE(index) << n;
    const SettingsChoice& c = back.values[*index];
    EXPECT_EQ(c.sequence_name, "back" + std::to_string(n));
    EXPECT_FALSE(c.sprite.empty());
    EXPECT_TRUE(c.locked.empty());
    EXPECT_EQ(choiceTitle(back, *index, "en"), "Design " + std::to_string(n));
    EXPECT_EQ(choiceTitle(back, *index, "ru"), "Рубашка " + std::to_string(n));
  }
  // The random choice has value 0 and its title carries no number, so numbering must start after
  // it.
  EXPECT_EQ(currentChoiceTitle(back, num(0), "en"), "Random");
  EXPECT_EQ(currentChoiceTitle(back, num(113), "en"), "") << "a rare back is not a choice here";
}

TEST_F(StorageStandardCatalogue, EveryCompletionFlagLocksAChoice) {
  // each flag's alert must be reachable from the settings screen
  std::set<std::string> locks;
  for (const auto& g : groups)
    for (const auto& e : g.settings)
      for (const auto& c : e.values)
        if (!c.locked.empty()) locks.insert(c.locked);
  // Checks in one direction only: each of these flags must lock at least one choice, while other
  // locks in the catalogue would not fail the test.
  for (const char* flag : {"collected", "collectedrare", "collected_style", "collected_chinese"})
    EXPECT_TRUE(locks.count(flag)) << flag;
  const SettingsEntry& back = entry("back");
  const auto rare = findChoice(back, num(101));
  ASSERT_TRUE(rare);
  EXPECT_EQ(back.values[*rare].locked, "collectedrare");
  EXPECT_EQ(back.values[*rare].sequence_name, "rare1");
  EXPECT_EQ(choiceTitle(back, *rare, "en"), "Rare cards");
}

TEST_F(StorageStandardCatalogue, BackgroundsAreNumberedByImage) {
  const SettingsEntry& bg = entry("bg");
  EXPECT_EQ(currentChoiceTitle(bg, num(1), "en"), "Background 1");
  EXPECT_EQ(currentChoiceTitle(bg, num(22), "pt"), "Fundo 22");
  // Value -1 must give the plain title, while value 1 gives "Background 1": the number in the
  // title agrees with the stored value, not with the place in the list.
  EXPECT_EQ(currentChoiceTitle(bg, num(-1), "en"), "Random");
}

// One expected deck design: the value stored for it, the start of its picture's sequence name, and
// the flag that opens it, empty when it is open from the start.
struct DesignCase {
  std::int64_t decktype;
  const char* facePrefix;
  const char* lock;
};

// Each design shows its own faces; the collectible ones open with their deck's flag.
const DesignCase kDesigns[] = {
    {1, "", ""},       {2, "maya", "collected"},         {3, "usa", ""},
    {4, "", ""},       {5, "usa", ""},                   {6, "maya", "collected"},
    {7, "style", "collected_style"}, {8, "style", "collected_style"}, {9, "huge", ""},
    {10, "huge", ""},  {11, "china", "collected_chinese"}, {12, "china", "collected_chinese"},
};

class StorageCatalogueDesigns : public StorageStandardCatalogue, public ::testing::WithParamInterface<DesignCase> {};

TEST_P(StorageCatalogueDesigns, ShowTheirFacesAndCarryTheCollectionLock) {
  const DesignCase& d = GetParam();
  const SettingsEntry& deck = entry("decktype");
  const auto index = findChoice(deck, num(d.decktype));
  ASSERT_TRUE(index);
  const SettingsChoice& c = deck.values[*index];
  // The picture's name is the prefix followed by "113": design 2 expects "maya113", and design 1,
  // with an empty prefix, expects plain "113".
  EXPECT_EQ(c.sequence_name, std::string(d.facePrefix) + "113");
  EXPECT_FALSE(c.sprite.empty());
  EXPECT_EQ(c.locked, d.lock);
  EXPECT_TRUE(c.lock_link.empty()) << "the flag itself names the alert";
}

INSTANTIATE_TEST_SUITE_P(Designs, StorageCatalogueDesigns, ::testing::ValuesIn(kDesigns),
                         [](const auto& testInfo) { return "decktype" + std::to_string(testInfo.param.decktype); });

TEST_F(StorageStandardCatalogue, DeckDefaultsLeaveRoomForTheOutsideRussianRule) {
  // The first start outside Russian stores 3 and 13; the catalogue's own values are for Russian
  // and must be choices that are open from the start.
  const SettingsEntry& deck = entry("decktype");
  // Found by value first, since the lock belongs to the choice and not to the entry. A locked
  // default would give new players a deck they have not yet earned.
  const auto index = findChoice(deck, deck.defaultValue);
  ASSERT_TRUE(index);
  EXPECT_TRUE(deck.values[*index].locked.empty());
  EXPECT_TRUE(findChoice(entry("back"), entry("back").defaultValue).has_value());
}

// Locks belong on single choices, so an ordinary entry must have none of its own. A support row
// needs a lock_link, as that is what names its action.
TEST_F(StorageStandardCatalogue, NoEntryIsLockedAndSupportRowsNameTheirAction) {
  int supportRows = 0;
  for (const auto& g : groups) {
    for (const auto& e : g.settings) {
      if (e.type == EntryType::Support) {
        ++supportRows;
        EXPECT_FALSE(e.lock_link.empty()) << e.key;
      } else {
        EXPECT_TRUE(e.locked.empty()) << e.key;
      }
    }
  }
  // Without this count the test would also pass on a catalogue with no support row at all.
  EXPECT_GE(supportRows, 1) << "the support page is reachable from the settings screen";
}

TEST(StorageScreenColours, AreFractions) {
  const SettingsPrefs p = settings_catalogue::preferences();
  // The colours are listed by hand, so one added to SettingsPrefs is checked only once it is named
  // here too. The pointers refer to the local p, which outlives the loop.
  for (const Rgb* c : {&p.window_bg, &p.header_bg, &p.header_text, &p.group_text, &p.group_line, &p.option_text,
                       &p.option_text_value, &p.option_line, &p.option_bg}) {
    for (double v : {c->r, c->g, c->b}) {
      EXPECT_GE(v, 0.0);
      EXPECT_LE(v, 1.0);
    }
  }
  EXPECT_FALSE(p.option_text == p.option_bg) << "row titles must be readable";
  EXPECT_FALSE(p.header_text == p.header_bg);
}

// Running numbers on choice titles.
SettingsEntry fiveChoices(int numerate) {
  // The key, column and default stay unset, as the title helpers are tested here on the choices
  // and numerate alone.
  SettingsEntry e;
  e.type = EntryType::Select;
  e.numerate = numerate;
  // Values run from 1 to 5 and so equal the choice's position counted from one, which makes the
  // expected numbers easy to follow.
  for (std::int64_t v = 1; v <= 5; ++v) {
    SettingsChoice c;
    c.name = {"Item", "Вариант", "項目", "항목", "项目", "Item"};
    c.value = v;
    e.values.push_back(c);
  }
  return e;
}

std::vector<std::string> titlesOf(const SettingsEntry& e, const char* lang) {
  std::vector<std::string> titles;
  for (std::size_t i = 0; i < e.values.size(); ++i) titles.push_back(choiceTitle(e, i, lang));
  return titles;
}

// numerate is the position, counted from one, of the first choice to get a number, so a title's
// number is position - numerate + 1. With 3, the fourth choice becomes "Item 2". Zero turns
// numbering off, and 6 lies past the five choices, so none is numbered.
TEST(StorageChoiceTitles, NumerateCountsFromItsChoice) {
  EXPECT_THAT(titlesOf(fiveChoices(3), "en"), ElementsAre("Item", "Item", "Item 1", "Item 2", "Item 3"));
  EXPECT_THAT(titlesOf(fiveChoices(1), "ru"),
              ElementsAre("Вариант 1", "Вариант 2", "Вариант 3", "Вариант 4", "Вариант 5"));
  EXPECT_THAT(titlesOf(fiveChoices(0), "en"), ElementsAreArray(std::vector<std::string>(5, "Item")));
  EXPECT_THAT(titlesOf(fiveChoices(6), "en"), ElementsAreArray(std::vector<std::string>(5, "Item")));
}

TEST(StorageChoiceTitles, CurrentValueMatchesOnlyItsOwnKind) {
  const SettingsEntry e = fiveChoices(3);
  EXPECT_EQ(currentChoiceTitle(e, num(4), "en"), "Item 2");
  // A value that matches no choice gives the empty text and not an error, so a stored value that
  // is no longer offered shows as blank.
  EXPECT_EQ(currentChoiceTitle(e, num(9), "en"), "");
  EXPECT_EQ(currentChoiceTitle(e, SettingValue{"4"}, "en"), "") << "a text never equals a number";
  EXPECT_EQ(currentChoiceTitle(e, num(4), "xx"), "Item 2") << "unknown languages read English";
  // An index past the end gives the empty text too, so choiceTitle has to check its range before
  // it reads the list.
  EXPECT_EQ(choiceTitle(e, 99, "en"), "");
}

// The texts are written out here, so changing what either function returns fails the test even
// when the enumerators keep their names.
TEST(StorageCatalogueNames, TypeAndColumnNamesAreTheStoredTexts) {
  EXPECT_EQ(entryTypeName(EntryType::Switch), "switch");
  EXPECT_EQ(entryTypeName(EntryType::Select), "select");
  EXPECT_EQ(entryTypeName(EntryType::Support), "support");
  EXPECT_EQ(columnName(ValueColumn::Int), "int");
  EXPECT_EQ(columnName(ValueColumn::Text), "text");
}

// The groups are compared by count and the colours by one sample, which is enough to show that
// each list reached its place; their contents are covered by the tests on init() and
// preferences().
TEST(StorageCatalogueModule, StandardCatalogueBundlesTheThreeLists) {
  const SettingsCatalogue c = standardCatalogue();
  EXPECT_EQ(c.languages, settings_catalogue::langList());
  EXPECT_EQ(c.groups.size(), settings_catalogue::init().size());
  EXPECT_TRUE(c.prefs.header_bg == settings_catalogue::preferences().header_bg);
}

}  // namespace
}  // namespace plenwick
