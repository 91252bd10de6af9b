// The portable HMAC-MD5 (the web build's) against OpenSSL's, over keys and messages of every
// length around MD5's 64-byte block and its 56-byte padding edge.
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/data/hmac.h"

namespace {

std::string opensslHex(const std::string& key, const std::string& message) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // Empty inputs go in as a real pointer with length 0, because OpenSSL's HMAC functions can take
  // a null key to mean that none was given.
  static const unsigned char kNoBytes[1] = {0};
  HMAC(EVP_md5(), key.empty() ? kNoBytes : reinterpret_cast<const unsigned char*>(key.data()),
       static_cast<int>(key.size()),
       message.empty() ? kNoBytes : reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest,
       &length);
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  // High half first, so 0xa5 gives "a5"; MD5's 16 bytes give 32 digits.
  for (unsigned int i = 0; i < length; ++i) hex += {kHex[digest[i] >> 4], kHex[digest[i] & 0x0f]};
  return hex;
}

std::string filler(std::size_t n, int seed) {
  std::string s;
  // 131 is odd, so all 256 byte values occur before the pattern repeats. Seed 1 starts 17, 148;
  // seed 2 starts at 34.
  for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char>((i * 131 + seed * 17) & 0xff));
  return s;
}

TEST(EngineDataHmacPortable, AgreesWithOpenSslAtEveryLengthAroundTheBlock) {
  // HMAC hashes a key longer than 64 bytes first: 64 is the last length used as it is, 65 the
  // first one hashed.
  for (std::size_t keyLength : {0, 1, 15, 63, 64, 65, 129}) {
    for (std::size_t messageLength = 0; messageLength <= 200; ++messageLength) {
      const std::string key = filler(keyLength, 1), message = filler(messageLength, 2);
      ASSERT_EQ(eng::hmacMd5Hex(key, message), opensslHex(key, message))
          << "key " << keyLength << " bytes, message " << messageLength << " bytes";
    }
  }
}

TEST(EngineDataHmacPortable, AgreesOnALongMessage) {
  // 100000 bytes are 1562 blocks and a half, so the last block is partial.
  const std::string message = filler(100000, 3);
  EXPECT_EQ(eng::hmacMd5Hex("key", message), opensslHex("key", message));
}

}  // namespace
