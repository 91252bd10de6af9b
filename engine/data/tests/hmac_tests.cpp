/*
 * Checks hmacMd5Hex against known digests, one test per table row, and then checks how it treats
 * unusual keys: empty, null and with a NUL inside. The key tests mostly compare two calls with
 * each other, so they also show whether one call affects the next.
 */
#include "engine/data/hmac.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct HmacCase {
  const char* name;
  // A std::string, so that the length travels with the bytes and a NUL would not end the key.
  std::string key;
  std::string message;
  // Compared as text, so the digits must be lowercase.
  const char* hex;
};

std::string bytes(std::size_t count, char byte) { return std::string(count, byte); }

// Both ends are included: counting(0x01, 0x19) gives 25 bytes.
std::string counting(int from, int to) {
  std::string s;
  for (int b = from; b <= to; ++b) s.push_back(static_cast<char>(b));
  return s;
}

// The HMAC-MD5 test cases of RFC 2202, plus the empty key and message.
const HmacCase kCases[] = {
    {"rfc1", bytes(16, '\x0b'), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
    {"rfc2", "Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
    {"rfc3", bytes(16, '\xaa'), bytes(50, '\xdd'), "56be34521d144c88dbb8c733f0e8b3f6"},
    {"rfc4", counting(0x01, 0x19), bytes(50, '\xcd'), "697eaf0aca3a3aea3a75164746ffaa79"},
    {"rfc5", bytes(16, '\x0c'), "Test With Truncation", "56461ef2342edc00f9bab995690efd4c"},
    {"rfc6", bytes(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
     "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
    {"rfc7", bytes(80, '\xaa'),
     "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
     "6f630fad67cda0ee1fb1f562db3aa53e"},
    {"emptyKeyAndMessage", "", "", "74e6f7298a9c2d168935f58c001bad88"},
};

class EngineDataHmacMd5 : public ::testing::TestWithParam<HmacCase> {};

TEST_P(EngineDataHmacMd5, MatchesKnownDigest) {
  const HmacCase& c = GetParam();
  EXPECT_EQ(eng::hmacMd5Hex(c.key, c.message), c.hex);
}

INSTANTIATE_TEST_SUITE_P(Vectors, EngineDataHmacMd5, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(EngineDataHmacMd5Keys, EmptyKeyIsAKeyOfItsOwn) {
  // An empty key must not fall back to some earlier key held by the library.
  const std::string withKey = eng::hmacMd5Hex("Jefe", "message");
  // The call with "Jefe" has to come first, or there would be no earlier key to fall back to.
  EXPECT_NE(eng::hmacMd5Hex("", "message"), withKey);
  EXPECT_EQ(eng::hmacMd5Hex("", "message"), eng::hmacMd5Hex("", "message"));
}

TEST(EngineDataHmacMd5Keys, NullViewsAreEmptyInputs) {
  // A default string_view has a null data() and size 0; it must give the digest of the empty
  // strings in the table.
  EXPECT_EQ(eng::hmacMd5Hex(std::string_view{}, std::string_view{}), "74e6f7298a9c2d168935f58c001bad88");
}

TEST(EngineDataHmacMd5Keys, KeyWithNulBytesUsesEveryByte) {
  // The b after the NUL is needed: HMAC pads short keys with zero bytes, so "a" and "a\0" would
  // rightly give the same digest.
  EXPECT_NE(eng::hmacMd5Hex(std::string("a\0b", 3), "m"), eng::hmacMd5Hex("a", "m"));
}

}  // namespace
