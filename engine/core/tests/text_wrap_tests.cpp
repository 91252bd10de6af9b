/*
 * Checks how text is broken into lines and how each line is split into runs by font face.
 * tenUnitsACharacter() supplies made-up measurements so that widths can be worked out by hand, and
 * texts() joins the runs of each line back into one string for comparison. A width of 0 turns
 * wrapping off.
 */
#include <gtest/gtest.h>

#include "engine/core/text_wrap.h"

namespace eng {
namespace {

// Every character 10 units wide; CJK characters drawn by a face of their own.
TextMeasure tenUnitsACharacter() {
  TextMeasure m;
  m.faceFor = [](char32_t cp) { return std::string(cp >= 0x2E80 ? "cjk" : "latin"); };
  m.width = [](const std::string&, const std::string& utf8) {
    double chars = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so a three-byte CJK
    // character counts once.
    for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
    return chars * 10;
  };
  return m;
}

std::vector<std::string> texts(const std::vector<TextLine>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) {
    std::string s;
    for (const auto& r : l.runs) s += r.utf8;
    out.push_back(s);
  }
  return out;
}

TEST(TextWrap, FillsLinesGreedilyWithWordsCjkCharactersAndParagraphs) {
  // Trailing spaces stay in the line's text but do not count against the width. At 75, "one two "
  // fits because only its 70 units without the last space matter. At 30, "abcdefgh" is cut every
  // three characters, and "gh ij" would need 50, so "ij" starts a new line.
  struct Case {
    const char* name;
    std::string text;
    double width;
    std::vector<std::string> lines;
  } cases[] = {
      {"no wrapping width", "one two three", 0, {"one two three"}},
      {"words fill a line", "one two three", 75, {"one two ", "three"}},
      {"exactly full", "one two", 70, {"one two"}},
      {"a word wider than a line splits", "abcdefgh ij", 30, {"abc", "def", "gh ", "ij"}},
      {"paragraphs", "one\ntwo three", 50, {"one", "two ", "three"}},
      {"an empty paragraph", "a\n\nb", 50, {"a", "", "b"}},
      {"CJK breaks anywhere", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", 20, {"\xe6\x97\xa5\xe6\x9c\xac", "\xe8\xaa\x9e"}},
  };
  for (const auto& c : cases) EXPECT_EQ(texts(wrapText(c.text, c.width, tenUnitsACharacter())), c.lines) << c.name;
}

TEST(TextWrap, LinesMeasureWithoutTrailingSpacesAndRunsKeepTheirFaces) {
  auto lines = wrapText("ab  \xe6\x97\xa5x", 0, tenUnitsACharacter());
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].runs.size(), 3u);  // latin, cjk, latin
  EXPECT_EQ(lines[0].runs[1].faceName, "cjk");
  // The two spaces before the CJK character are inside the line and count: four characters of 10
  // put it at 40.
  EXPECT_DOUBLE_EQ(lines[0].runs[1].x, 40);
  EXPECT_DOUBLE_EQ(lines[0].runs[2].x, 50);
  EXPECT_DOUBLE_EQ(lines[0].width, 60);

  auto wrapped = wrapText("ab   cd", 40, tenUnitsACharacter());
  // spaces never start a line: they stay at the end of theirs, where they take no width
  EXPECT_EQ(texts(wrapped), (std::vector<std::string>{"ab   ", "cd"}));
  EXPECT_DOUBLE_EQ(wrapped[0].width, 20);
}

TEST(TextWrap, BytesThatAreNotUtf8AreCharactersOfTheirOwn) {
  // 0xff cannot occur in UTF-8, and 0xc3 begins a two-byte character that the text cuts off. Each
  // counts as 10 units, so "a" and 0xff fill the 20 and 0xc3 wraps.
  auto lines = wrapText("a\xff\xc3", 20, tenUnitsACharacter());
  EXPECT_EQ(texts(lines), (std::vector<std::string>{"a\xff", "\xc3"}));
}

}  // namespace
}  // namespace eng
