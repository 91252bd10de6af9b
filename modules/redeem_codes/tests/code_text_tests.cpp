// The promo code's display: upper case for every script, at most five characters.
#include <gtest/gtest.h>

#include "modules/redeem_codes/code_text.h"

namespace plenwick::redeem_codes {
namespace {

// The sharp s stays as it is, and the invalid byte 0xFF passes through untouched. The literal is
// split after \xFF because the b would otherwise be read as another hexadecimal digit.
TEST(CodeText, UpperCaseCoversNonLatinLettersAndKeepsTheRest) {
  struct Case {
    std::string in, out;
  } cases[] = {{"abc", "ABC"},  {"привет", "ПРИВЕТ"}, {"ßéü", "ßÉÜ"}, {"a1-z", "A1-Z"},
               {"αβγ", "ΑΒΓ"}, {"日本", "日本"},       {"", ""},       {"a\xFF" "b", "A\xFF" "B"}};
  for (const auto& c : cases) EXPECT_EQ(upperCase(c.in), c.out) << c.in;
}

TEST(CodeText, ASixthCharacterOrALongPasteIsRefused) {
  EXPECT_EQ(editCode("abc", "").display, "ABC");
  EXPECT_FALSE(editCode("abc", "").fieldReset);
  EXPECT_EQ(editCode("щукаб", "ЩУКА").display, "ЩУКАБ") << "five Cyrillic letters are ten bytes, five characters";
  const CodeEdit sixth = editCode("ABCDEf", "ABCDE");
  EXPECT_EQ(sixth.display, "ABCDE");
  EXPECT_EQ(sixth.fieldReset, "ABCDE");
  // A long paste is refused whole: the display keeps "AB" instead of filling up with the first
  // five characters.
  const CodeEdit paste = editCode("AB" "averylongpaste", "AB");
  EXPECT_EQ(paste.display, "AB");
  EXPECT_EQ(paste.fieldReset, "AB");
  EXPECT_EQ(editCode("", "A").display, "");
}

}  // namespace
}  // namespace plenwick::redeem_codes
