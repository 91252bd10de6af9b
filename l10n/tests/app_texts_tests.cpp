// Checks of the app's own texts: the keys the screens read, the texts fixed for every
// language, and the inserts that the rich-text layout replaces.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "l10n/source_texts.h"
#include "l10n/translation.h"

namespace plenwick {
namespace {

// Every key the screens read.
const std::vector<std::string> kKeysTheAppReads = {
    "allow_notifications", "allow_notifications_item1", "allow_notifications_item4",
    "allow_notifications_item5", "know_when", "sure", "zarnith_solitaire", "close", "yes",
    "restart_game", "start_new_game", "moves_available", "cards_caps", "cards1_caps",
    "victory_caps", "solved", "continue", "start_game", "collection_caps", "settings",
    "statistics", "stat_deals", "stat_games", "stat_wins", "reset", "creators", "our_games1",
    "our_games2", "menu_caps", "card_collection", "collected", "from", "cards",
    "deck_names_classic", "deck_names_maya", "deck_names_russian", "deck_names_usa",
    "deck_names_big", "deck_names_china", "deck_names_rare", "deck_names_soon",
    "collection_maya_need", "collection_need", "collection_style_need", "collection_chinese_need",
};

// The set sorts the keys, as set_difference needs, and hides duplicates, which have a test of
// their own.
std::set<std::string> keysOf(const LanguageTexts& language) {
  std::set<std::string> keys;
  for (const SourceText& t : language.texts) keys.emplace(t.key);
  return keys;
}

// Throws when the code is absent, so the calling test fails with the code in its message. The
// reference points into the static table behind appTexts() and stays valid after the loop.
const LanguageTexts& language(std::string_view code) {
  for (const LanguageTexts& l : appTexts())
    if (l.code == code) return l;
  throw std::runtime_error("no language " + std::string(code));
}

// The words the rich-text layout sees: runs of characters between spaces.
std::vector<std::string> words(std::string_view text) {
  // Only the space separates words; a tab or a line break stays inside one. Double spaces give
  // empty pieces, which are dropped: "a  ##1" yields "a" and "##1".
  std::vector<std::string> out;
  std::istringstream in{std::string(text)};
  for (std::string w; std::getline(in, w, ' ');)
    if (!w.empty()) out.push_back(w);
  return out;
}

// Exactly three characters with a digit from 1 to 9: "##1" passes, while "##0", "##10" and "##1."
// do not.
bool isInsertMarker(const std::string& word) {
  return word.size() == 3 && word[0] == '#' && word[1] == '#' && word[2] >= '1' && word[2] <= '9';
}

// Walks the text one character at a time: the lead byte gives the length, then the bytes after it
// are checked. An empty text is valid.
bool isValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // Length 0 marks a byte that cannot start a character: continuation bytes, C0 and C1, which
    // would only begin overlong forms, and F5 upwards, which lie beyond the Unicode range. The
    // lead byte E5 of "勝" gives 3.
    const size_t len = c < 0x80 ? 1 : (c >= 0xC2 && c < 0xE0) ? 2 : (c >= 0xE0 && c < 0xF0) ? 3
                     : (c >= 0xF0 && c < 0xF5) ? 4 : 0;
    // Checked before the following bytes are read, so a text cut off within its last character is
    // rejected without reading past the end.
    if (len == 0 || i + len > s.size()) return false;
    // Continuation bytes have the form 10xxxxxx, so masking with C0 must leave 80.
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

// The sets ignore order, which differs between the two lists: one begins with "en", the other with
// "ru". The size check then catches a language listed twice, which a set would hide.
TEST(AppTexts, OffersTheSixInterfaceLanguages) {
  std::set<std::string_view> codes;
  for (const LanguageTexts& l : appTexts()) codes.insert(l.code);
  EXPECT_EQ(codes, std::set<std::string_view>(kLanguageCodes.begin(), kLanguageCodes.end()));
  EXPECT_EQ(appTexts().size(), kLanguageCodes.size());
}

// Goes one way only: English may hold keys that are not in the list.
TEST(AppTexts, EnglishHasEveryKeyTheAppReads) {
  const std::set<std::string> english = keysOf(language("en"));
  for (const std::string& key : kKeysTheAppReads) EXPECT_TRUE(english.count(key)) << key;
}

// Comparing in both directions separates a forgotten translation from a key that English does not
// know. With English held complete by the test before, every language then covers the keys the
// screens read.
TEST(AppTexts, EveryLanguageTranslatesExactlyTheEnglishKeys) {
  const std::set<std::string> english = keysOf(language("en"));
  for (const LanguageTexts& l : appTexts()) {
    SCOPED_TRACE(std::string(l.code));
    const std::set<std::string> keys = keysOf(l);
    std::vector<std::string> missing, unknown;
    std::set_difference(english.begin(), english.end(), keys.begin(), keys.end(), std::back_inserter(missing));
    std::set_difference(keys.begin(), keys.end(), english.begin(), english.end(), std::back_inserter(unknown));
    EXPECT_THAT(missing, testing::IsEmpty());
    EXPECT_THAT(unknown, testing::IsEmpty()) << "keys no English entry has (mistyped?)";
  }
}

// Works on the raw lists, because a set of keys or a built table would no longer show a repeated
// entry.
TEST(AppTexts, NoLanguageListsAKeyTwiceOrLeavesATextEmpty) {
  for (const LanguageTexts& l : appTexts()) {
    SCOPED_TRACE(std::string(l.code));
    std::map<std::string_view, int> seen;
    for (const SourceText& t : l.texts) {
      // A new key starts at 0 and counts as 1; a second entry with the same key gives 2 and fails.
      EXPECT_EQ(++seen[t.key], 1) << "duplicate " << t.key;
      EXPECT_FALSE(t.text.empty()) << t.key;
      EXPECT_TRUE(isValidUtf8(t.text)) << t.key;
    }
  }
}

// Reads the texts through Translation::build, so both the source lists and the building of the
// table are checked. A deliberate change of one of these texts has to be made here too.
TEST(AppTexts, UsesTheFixedTextsWordForWord) {
  struct Case {
    std::string_view key, lang, text;
  };
  const Case cases[] = {
      {"zarnith_solitaire", "en", "Plenwick Solitaire"},
      {"close", "en", "Close"},
      {"victory_caps", "en", "VICTORY!"},
      {"solved", "en", "You have solved solitaire!"},
      {"collection_caps", "en", "COLLECTION"},
      {"stat_deals", "en", "DEALS"},
      {"stat_games", "en", "GAMES"},
      {"stat_wins", "en", "WINS"},
      {"reset", "en", "Reset"},
      {"menu_caps", "en", "MENU"},

      {"victory_caps", "ru", "ПОБЕДА!"},
      {"victory_caps", "ja", "勝利！"},
      {"victory_caps", "ko", "승리!"},
      {"victory_caps", "zh", "胜利！"},
      {"victory_caps", "pt", "VITÓRIA!"},
      {"menu_caps", "ru", "МЕНЮ"},
      {"menu_caps", "ja", "メインメニュー"},
      {"menu_caps", "ko", "주메뉴"},
      {"menu_caps", "zh", "主菜单"},
      {"menu_caps", "pt", "MENU"},
      {"collection_caps", "ru", "КОЛЛЕКЦИЯ"},
      {"collection_caps", "ja", "コレクション"},
      {"collection_caps", "ko", "수집"},
      {"collection_caps", "zh", "收集"},
      {"collection_caps", "pt", "COLEÇÃO"},
      {"stat_deals", "ru", "РАЗДАЧИ"},
      {"stat_deals", "ja", "ディール"},
      {"stat_deals", "ko", "딜링 카드"},
      {"stat_deals", "zh", "交易"},
      {"stat_deals", "pt", "PROMOÇÕES"},
      {"stat_games", "ru", "ИГРЫ"},
      {"stat_games", "ja", "プレイ数"},
      {"stat_games", "ko", "진행한 게임"},
      {"stat_games", "zh", "游戏"},
      {"stat_games", "pt", "JOGOS"},
      {"stat_wins", "ru", "ПОБЕДЫ"},
      {"stat_wins", "ja", "勝利数"},
      {"stat_wins", "ko", "승리한 게임"},
      {"stat_wins", "zh", "胜利"},
      {"stat_wins", "pt", "VITÓRIAS"},
      {"close", "ru", "Закрыть"},
      {"close", "ja", "クローズ"},
      {"close", "ko", "닫기"},
      {"close", "zh", "关闭"},
      {"close", "pt", "Perto"},
      {"reset", "ru", "Сбросить"},
      {"reset", "ja", "リセット"},
      {"reset", "ko", "다시 설정"},
      {"reset", "zh", "重置"},
      {"reset", "pt", "Restabelecer"},
      {"solved", "ru", "Вы сложили пасьянс!"},
      {"solved", "ja", "ソリティアをクリアしました！"},
      {"solved", "ko", "카드 놀이를 해결했습니다!"},
      {"solved", "zh", "您已经解决了纸牌接龙！"},
      {"solved", "pt", "Você já solucionou a paciência!"},
  };
  for (const Case& c : cases) {
    // Names the failing case, for instance "ru/close", since all the cases share one expectation.
    SCOPED_TRACE(std::string(c.lang) + "/" + std::string(c.key));
    // No country is passed, so the language code alone selects the texts.
    EXPECT_EQ(Translation::build(c.lang, std::nullopt)[c.key], c.text);
  }
}

// A title equal to the English one would mean that it was left untranslated or filled in from
// English.
TEST(AppTexts, TheTitleIsTranslatedIntoEveryLanguage) {
  // Copied into a string because the built table is a temporary that is gone after this statement.
  const std::string english = Translation::build("en", std::nullopt)["zarnith_solitaire"];
  for (std::string_view code : kLanguageCodes) {
    if (code == kEnglish) continue;
    SCOPED_TRACE(std::string(code));
    const std::string title = Translation::build(code, std::nullopt)["zarnith_solitaire"];
    EXPECT_NE(title, english);
    // Only Portuguese writes the name in Latin letters.
    EXPECT_EQ(title.find("Plenwick") != std::string::npos, code == "pt") << title;
  }
}

// The rich-text layout replaces a marker only when it stands alone between spaces, so every
// language must carry each of the English markers as a word of its own, once, and no other.
TEST(AppTexts, EveryLanguageKeepsTheEnglishInsertMarkersAsWholeWords) {
  // English sets the expected markers, so a marker added to an English text is at once required in
  // all the languages.
  const LanguageTexts& english = language("en");
  for (const SourceText& en : english.texts) {
    // A multiset keeps repeats, so a marker that a translation uses twice does not pass for one.
    std::multiset<std::string> expected;
    for (const std::string& w : words(en.text))
      if (isInsertMarker(w)) expected.insert(w);

    for (std::string_view code : kLanguageCodes) {
      SCOPED_TRACE(std::string(code) + "/" + std::string(en.key));
      // A language that lacks the key gets the English text here and passes; the comparison of
      // keys above reports that gap.
      const std::string text = Translation::build(code, std::nullopt)[en.key];
      std::multiset<std::string> markers;
      for (const std::string& w : words(text)) {
        // A word such as "##1," is not a marker but contains "##", so it fails with the word shown
        // instead of merely going missing from the set.
        if (isInsertMarker(w))
          markers.insert(w);
        else
          EXPECT_EQ(w.find("##"), std::string::npos) << "marker glued to other text in: " << w;
      }
      // Order does not matter, so a language may place the counts where its grammar wants them.
      EXPECT_EQ(markers, expected) << text;
    }
  }
}

// The check above compares with English, so English itself must carry the three inserts.
TEST(AppTexts, MoveLimitWarningNamesColumnsCellsAndLimit) {
  // Without this, English could lose a marker together with all the translations and the
  // comparison would still hold. Other words may stand around the three.
  const std::string text = Translation::build("en", std::nullopt)["moves_available"];
  EXPECT_THAT(words(text), testing::IsSupersetOf({"##1", "##2", "##3"}));
}

}  // namespace
}  // namespace plenwick

namespace plenwick {
namespace {

// The Chinese warning calls the cells by their usual word and closes with its full stop.
TEST(AppTexts, TheChineseMoveLimitWarningSaysFreeCellsAndEndsWithAStop) {
  // The two words share their first character, so both are looked for in full: one must occur and
  // the other must not.
  const std::string zh = Translation::build("zh", std::nullopt)["moves_available"];
  EXPECT_NE(zh.find("空当"), std::string::npos) << zh;
  EXPECT_EQ(zh.find("空格"), std::string::npos) << zh;
  // The Chinese full stop takes three bytes in UTF-8, so the last three bytes are compared, not
  // the last char.
  EXPECT_EQ(zh.substr(zh.size() - 3), "。");
}

}  // namespace
}  // namespace plenwick
