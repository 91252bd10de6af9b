/*
 * Checks the text functions beneath the service with literal inputs, without a server or a store.
 * Field lookup and decoding are separate steps: FormFields hands out values as they were sent, and
 * formDecode is applied to a value afterwards.
 */
#include "tools/service/service_form.h"

#include <gtest/gtest.h>

#include "tools/service/game_service.h"

namespace service {
namespace {

// Hex digits count in either case, and an escape that is cut short or not hex stays as it was:
// "%4" gives "%4".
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

// The leading & makes no field, and a field splits at its first =, so hash keeps "a=b".
TEST(ServiceForm, FieldsAreRawAndTheFirstOfANameWins) {
  FormFields f("&action=getNewID&playerName=Phone #1+2&action=other&hash=a=b");
  EXPECT_EQ(f.rawOr("action"), "getNewID");
  EXPECT_EQ(f.rawOr("playerName"), "Phone #1+2");
  EXPECT_EQ(f.rawOr("hash"), "a=b");
  EXPECT_FALSE(f.raw("userid"));
}

// The 19-digit text would fit a signed 64-bit integer and is refused all the same.
TEST(ServiceForm, IdsArePositiveDecimals) {
  EXPECT_EQ(parseId("57"), 57);
  EXPECT_EQ(parseId("000123"), 123);
  for (std::string bad : {"", "0", "-1", "1e3", " 1", "12a", "1234567890123456789"}) {
    EXPECT_FALSE(parseId(bad)) << bad;
  }
}

// The fixed digest pins the exact recipe; the comparisons then change one input at a time.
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
