/*
 * Exercises the form, id, text and digest helpers directly, with no server or store running.
 * Splitting a body into fields leaves the values raw and decoding is a separate step, so the two
 * are tested apart. The id and text checks then cover what a value must satisfy, and the digest
 * test pins one known result.
 */
#include "tools/service/service_form.h"

#include <gtest/gtest.h>

#include "tools/service/endpoints.h"

namespace service {
namespace {

TEST(ServiceForm, DecodesTheAppsFormEncoder) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"Plenwick+Solitaire", "Plenwick Solitaire"},
      {"utm%5Fsource%3Dgoogle%2Dplay%26utm%5Fmedium%3Dorganic", "utm_source=google-play&utm_medium=organic"},
      {"line%0D%0Anext", "line\r\nnext"},
      {"%e2%82%AC", "\xe2\x82\xac"},
      {"100%", "100%"},
      {"%4", "%4"},
      {"%zz", "%zz"},
  };
  for (const Case& c : cases) EXPECT_EQ(formDecode(c.in), c.out) << c.in;
}

TEST(ServiceForm, FieldsAreRawAndTheFirstOfANameWins) {
  // The leading & makes no field of its own, and only the first = of a pair splits it, so hash
  // keeps "a=b". The + in playerName stays a plus because nothing is decoded here.
  FormFields f("&action=getNewID&playerName=Phone #1+2&action=other&hash=a=b");
  EXPECT_EQ(f.rawOr("action"), "getNewID");
  EXPECT_EQ(f.rawOr("playerName"), "Phone #1+2");
  EXPECT_EQ(f.rawOr("hash"), "a=b");
  EXPECT_FALSE(f.raw("userid"));
}

TEST(ServiceForm, IdsArePositiveDecimals) {
  EXPECT_EQ(parseId("57"), 57);
  EXPECT_EQ(parseId("000123"), 123);
  // The last entry has 19 digits and would still fit a signed 64-bit integer, so it is refused for
  // its length or size, not for overflowing.
  for (std::string bad : {"", "0", "-1", "1e3", " 1", "12a", "1234567890123456789"}) {
    EXPECT_FALSE(parseId(bad)) << bad;
  }
}

TEST(ServiceForm, TextsAreWholeUtf8WithoutControlCharacters) {
  struct Case {
    std::string text;
    bool utf8;
  } cases[] = {
      {"", true},
      {"Pixel 7 #12", true},
      {"\xe3\x82\xa2\xe3\x82\xaf", true},       // two whole Japanese characters
      {"\xf0\x9f\x98\x80", true},               // a four-byte emoji
      {"\xe3\x82\xa2\xe3\x82", false},           // cut inside the second
      {"\xe3", false},
      {"\x82" "abc", false},                       // a continuation byte with no lead
      {"\xc0\xaf", false},                        // an overlong "/"
      {"\xed\xa0\x80", false},                    // a UTF-16 surrogate
      {"\xf4\x90\x80\x80", false},                // past U+10FFFF
      {"\xff", false},
  };
  for (const Case& c : cases) EXPECT_EQ(validUtf8(c.text), c.utf8) << c.text;
  EXPECT_EQ(textFault("name", "abc", {2}), "name is longer than 2 bytes");
  EXPECT_EQ(textFault("name", "", {8, false}), "name is empty");
  EXPECT_EQ(textFault("name", "a\nb", {8}), "name holds a control character");
  // With both flags set, CR, LF and tab pass, while the NUL on the next line is still refused. The
  // explicit length 3 there keeps the NUL from ending the string early.
  EXPECT_EQ(textFault("referer", "a\r\nb\tc", {8, true, true}), "");
  EXPECT_EQ(textFault("referer", std::string("a\0b", 3), {8, true, true}), "referer holds a control character");
  EXPECT_EQ(textFault("name", "\xe3\x82", {8}), "name is not UTF-8");
}

TEST(ServiceDigest, CoversBothCopiesOfTheValueAndTheDevice) {
  DigestKeys keys{"abcdefgh", "ijklmno", "pqrstuvwxyz0123"};
  // HMAC-MD5 keyed "pqrstuvwxyz0123" + v over "abcdefgh" + v + "ijklmno" + v + device
  std::string h = enhashdid(keys, "12token", "dev");
  EXPECT_EQ(h, "3e27a5f4dc0be267aa02c697eb80594f");
  EXPECT_NE(h, enhashdid(keys, "12token", "dew"));
  EXPECT_NE(h, enhashdid(keys, "12tokem", "dev"));
  DigestKeys other = keys;
  other.p2 = "ijklmnp";
  EXPECT_NE(h, enhashdid(other, "12token", "dev"));
}

}  // namespace
}  // namespace service
