/*
 * Checks the breaking of a text into separately placed word objects, along with the value
 * conversion and the string splitting that live beside it. textBreaker splits on spaces, swaps
 * words that match a replacement key, wraps at the block width and shifts each finished row for
 * its alignment. It adds the words, and a shadow for each when asked, to the given group and
 * returns the words alone. With every character 10 units wide, all expected positions can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include "modules/tamberlo/object_extras.h"
#include "modules/tamberlo/tests/library_fixture.h"
#include "modules/tamberlo/text_breaker.h"

namespace plenwick::tamberlo {
namespace {

using testing::expectFill;
using testing::Library;

// Text and position of one word. Equality is exact, which works because the expected positions
// come out as whole numbers.
struct Placed {
  std::string text;
  double x, y;
  bool operator==(const Placed&) const = default;
};

// Lets a failed comparison print words and positions in the same form as the expected lists are
// written.
std::ostream& operator<<(std::ostream& os, const Placed& p) {
  return os << "{\"" << p.text << "\", " << p.x << ", " << p.y << "}";
}

std::vector<Placed> placed(const std::vector<std::shared_ptr<eng::Text>>& words) {
  std::vector<Placed> out;
  for (const auto& w : words) out.push_back({w->text(), w->x, w->y});
  return out;
}

// Words measure 10 units per character; block 100 wide, 30 per line.
TextBreakerParams plain(eng::TextAlign align = eng::TextAlign::Left, double spacing = 5) {
  // Shadow and replacement colours are left unset, so tests that need them add them to the
  // returned copy.
  TextBreakerParams p;
  p.size = 22;
  p.font = "serif";
  p.color = {255, 255, 255};
  p.width = 100;
  p.wordspacing = spacing;
  p.lineheight = 30;
  p.align = align;
  return p;
}

class TextBreakerTest : public ::testing::Test {
 protected:
  // Words go into the fixture's shared group, so a test that lays out repeatedly keeps adding
  // children until it clears the group.
  std::vector<Placed> layOut(std::string_view text, const TextBreakerParams& params, const Replaces& replaces = {}) {
    return placed(env.lib.textBreaker(text, *group, params, replaces));
  }
  Library env;
  std::shared_ptr<eng::Group> group = env.lib.display().newGroup();
};

TEST_F(TextBreakerTest, WrapsWhenTheNextWordWouldPassTheWidth) {
  // "cccc" ends exactly at 100 and stays; "d" would end at 115
  EXPECT_EQ(layOut("aa bbb cccc d", plain()),
            (std::vector<Placed>{{"aa", 0, 0}, {"bbb", 25, 0}, {"cccc", 60, 0}, {"d", 0, 30}}));
}

TEST_F(TextBreakerTest, OnlySpacesSeparateWords) {
  // Runs of spaces count as one gap and leading ones give no indent. The tab stays inside its
  // word, which counts as three characters.
  EXPECT_EQ(layOut("  aa   b\tc  ", plain()), (std::vector<Placed>{{"aa", 0, 0}, {"b\tc", 25, 0}}));
}

TEST_F(TextBreakerTest, ForcedBreaksStartNewLinesAndDrawNothing) {
  EXPECT_EQ(layOut("a #N# b #N# #N# c", plain()),
            (std::vector<Placed>{{"a", 0, 0}, {"b", 0, 30}, {"c", 0, 90}}));
  EXPECT_EQ(group->numChildren(), 3u);
}

TEST_F(TextBreakerTest, BreakMarkGluedToAWordIsDrawnAsText) {
  // A mark counts only when it is a whole word. Here it adds to the width instead: 7 characters
  // are 70 units, plus 5 spacing puts "x" at 75.
  EXPECT_EQ(layOut("end.#N# x", plain()), (std::vector<Placed>{{"end.#N#", 0, 0}, {"x", 75, 0}}));
}

TEST_F(TextBreakerTest, WordWiderThanTheBlockStartsOneLineDown) {
  // first word: the first line stays empty; later word: it goes to the next line as usual
  EXPECT_EQ(layOut("abcdefghijk", plain()), (std::vector<Placed>{{"abcdefghijk", 0, 30}}));
  // Eleven characters measure 110, more than the block. The word is not cut; it takes a line for
  // itself and "b" moves on to the next.
  EXPECT_EQ(layOut("a abcdefghijk b", plain()),
            (std::vector<Placed>{{"a", 0, 0}, {"abcdefghijk", 0, 30}, {"b", 0, 60}}));
}

TEST_F(TextBreakerTest, TextsWithoutWordsDrawNothing) {
  // Empty, spaces only, one mark, and several marks: breaks by themselves must not create objects
  // either.
  for (const char* text : {"", "    ", "#N#", " #N#  #N# "}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(env.lib.textBreaker(text, *group, plain()).empty());
    EXPECT_EQ(group->numChildren(), 0u);
  }
}

TEST_F(TextBreakerTest, AlignmentCountsTheSpacingAfterEachRowsLastWord) {
  // rows: "aaaa bbbb" (length 40+10+40+10 = 100) and "cccc" (length 50)
  struct Case {
    eng::TextAlign align;
    double row2x;
  };
  // The first row's counted length fills the block exactly, so its shift is 0 in every case and
  // only the second row moves: (100 - 50) / 2 = 25 centred, 100 - 50 = 50 on the right.
  const Case cases[] = {
      {eng::TextAlign::Left, 0},
      {eng::TextAlign::Center, 25},  // half a spacing left of the true centre (30)
      {eng::TextAlign::Right, 50},   // ends one spacing short of the width
      {TextBreakerParams{}.align, 50},  // no alignment given aligns right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    group->removeAll();
    EXPECT_EQ(layOut("aaaa bbbb cccc", plain(c.align, 10)),
              (std::vector<Placed>{{"aaaa", 0, 0}, {"bbbb", 50, 0}, {"cccc", c.row2x, 30}}));
  }
}

TEST_F(TextBreakerTest, CentresEachRowOnItsOwn) {
  // The first row counts 20 + 10 + 20 + 10 = 60 and starts at (100 - 60) / 2 = 20; the second
  // counts 10 + 10 = 20 and starts at 40. The mark adds nothing to either length.
  EXPECT_EQ(layOut("ab cd #N# e", plain(eng::TextAlign::Center, 10)),
            (std::vector<Placed>{{"ab", 20, 0}, {"cd", 50, 0}, {"e", 40, 30}}));
}

TEST_F(TextBreakerTest, WordsAreTopLeftAnchoredInTheFontSizeAndColour) {
  auto p = plain();
  // Colour channels run from 0 to 255 while the fourth value, alpha, runs from 0 to 1.
  p.color = {45, 97, 84, 0.5};
  auto words = env.lib.textBreaker("promo code", *group, p);
  ASSERT_EQ(words.size(), 2u);
  for (const auto& w : words) {
    EXPECT_EQ(w->parent(), group.get());
    EXPECT_DOUBLE_EQ(w->anchorX, 0);
    EXPECT_DOUBLE_EQ(w->anchorY, 0);
    EXPECT_EQ(w->style().font, "serif");
    EXPECT_DOUBLE_EQ(w->style().size, 22);
    expectFill(*w, 45, 97, 84, 0.5);
  }
}

TEST_F(TextBreakerTest, InsertedValuesTakeTheReplaceColour) {
  auto p = plain(eng::TextAlign::Left, 5);
  p.width = 1000;
  p.color = {238, 195, 136};
  p.replacecolor = {237, 233, 217};
  // A key is replaced only when it is the entire word. "(##1)" and "##2," therefore keep their raw
  // text and the normal colour.
  Replaces replaces{{"##1", 12}, {"##2", 52}, {"##3", "3 cards"}};
  auto words = env.lib.textBreaker("collected ##1 from ##2 (##1) ##2, ##3", *group, p, replaces);
  std::vector<std::string> texts;
  for (const auto& w : words) texts.push_back(w->text());
  EXPECT_EQ(texts, (std::vector<std::string>{"collected", "12", "from", "52", "(##1)", "##2,", "3 cards"}));
  // Runs parallel to the expected texts: true for the words that came from a replacement.
  const bool inserted[] = {false, true, false, true, false, false, true};
  for (std::size_t i = 0; i < words.size(); ++i) {
    SCOPED_TRACE(texts[i]);
    if (inserted[i]) expectFill(*words[i], 237, 233, 217, 1);
    else expectFill(*words[i], 238, 195, 136, 1);
  }
  // a value with spaces is one object, measured whole
  EXPECT_DOUBLE_EQ(words[6]->width(), 70);
}

TEST_F(TextBreakerTest, WithoutReplaceColourInsertedWordsLookLikeTheRest) {
  auto p = plain();
  p.color = {1, 2, 3};
  auto words = env.lib.textBreaker("a ##1", *group, p, {{"##1", 7}});
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[1]->text(), "7");
  // With no replacement colour set, the inserted word falls back to the colour of the whole text.
  expectFill(*words[1], 1, 2, 3, 1);
}

TEST_F(TextBreakerTest, EachWordGetsAShadowJustBelowItThatFollowsTheAlignment) {
  auto p = plain(eng::TextAlign::Center, 10);
  p.shadow = {0, 0, 0, 0.5};
  p.replaceshadow = {10, 20, 30, 1};
  p.shadowShiftX = 2;
  p.shadowShiftY = 3;
  // The row is measured with the inserted text: "ab" and "42" count 30 each, so it starts at (100
  // - 60) / 2 = 20. Measuring the three-character key would give 15.
  auto words = env.lib.textBreaker("ab ##1", *group, p, {{"##1", 42}});
  ASSERT_EQ(words.size(), 2u);
  ASSERT_EQ(group->numChildren(), 4u);
  for (std::size_t i = 0; i < words.size(); ++i) {
    auto shadow = shadowOf(*words[i]);
    ASSERT_NE(shadow, nullptr);
    // The shadow sits directly before its own word among the group's children, so each pair stays
    // together in the drawing order.
    EXPECT_EQ(group->indexOf(shadow.get()) + 1, group->indexOf(words[i].get()));
    EXPECT_EQ(shadow->text(), words[i]->text());
    EXPECT_EQ(shadow->style().font, "serif");
    EXPECT_DOUBLE_EQ(shadow->style().size, 22);
    EXPECT_DOUBLE_EQ(shadow->x, words[i]->x + 2);
    EXPECT_DOUBLE_EQ(shadow->y, words[i]->y + 3);
  }
  EXPECT_DOUBLE_EQ(words[0]->x, 20);  // centred: row length 60
  expectFill(*shadowOf(*words[0]), 0, 0, 0, 0.5);
  expectFill(*shadowOf(*words[1]), 10, 20, 30, 1);
}

TEST_F(TextBreakerTest, ShadowDefaultsSharedColourAndOneUnitDown) {
  auto p = plain();
  // Setting this colour is what turns shadows on. With nothing else given, inserted words share it
  // and the shift is 0 across and 1 down.
  p.shadow = {0, 0, 0, 1};
  auto words = env.lib.textBreaker("a ##1", *group, p, {{"##1", 7}});
  for (const auto& w : words) {
    auto shadow = shadowOf(*w);
    ASSERT_NE(shadow, nullptr);
    EXPECT_DOUBLE_EQ(shadow->x, w->x);
    EXPECT_DOUBLE_EQ(shadow->y, w->y + 1);
    expectFill(*shadow, 0, 0, 0, 1);
  }
}

TEST_F(TextBreakerTest, NoShadowsUnlessAsked) {
  auto words = env.lib.textBreaker("a b c", *group, plain());
  // Equal counts show that no extra object was added, beyond the words having no shadow attached.
  EXPECT_EQ(group->numChildren(), words.size());
  for (const auto& w : words) EXPECT_EQ(shadowOf(*w), nullptr);
}

TEST(ReplaceValue, NumbersAreWrittenAsTheyRead) {
  struct Case {
    ReplaceValue value;
    const char* text;
  };
  // Whole doubles lose their fraction, so 3.0 reads "3", and 0.1 comes out without rounding
  // digits. A string that looks like a key is kept as it is.
  const Case cases[] = {
      {12, "12"}, {std::size_t{52}, "52"}, {std::int64_t{-3}, "-3"}, {2.5, "2.5"}, {3.0, "3"},
      {0.1, "0.1"}, {"3 cards", "3 cards"}, {std::string("##1"), "##1"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.text, c.text);
}

TEST(SplitText, ReturnsTheNonEmptyRunsBetweenSeparators) {
  struct Case {
    const char* input;
    // Each character in the string is a separator by itself, so ", ;" splits at commas, spaces and
    // semicolons. No value means whitespace, including tabs and line ends, whereas \" \" splits at
    // spaces and keeps tabs.
    std::optional<std::string_view> sep;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"a,,b", ",", {"a", "b"}},
      {",a,b,", ",", {"a", "b"}},
      {"a, b;c", ", ;", {"a", "b", "c"}},
      {"a b\tc\nd  e\r\n", std::nullopt, {"a", "b", "c", "d", "e"}},
      {"a\tb c", " ", {"a\tb", "c"}},
      {"", std::nullopt, {}},
      {" \t ", std::nullopt, {}},
      {"plain", ",", {"plain"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(splitText(c.input, c.sep), c.pieces);
  }
}

}  // namespace
}  // namespace plenwick::tamberlo
