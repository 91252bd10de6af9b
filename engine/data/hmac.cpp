#include "engine/data/hmac.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace eng {

std::string hmacMd5Hex(std::string_view key, std::string_view message) {
  // OpenSSL treats a null key pointer as "reuse the previous key"; an empty key must still be
  // a real, zero-length key.
  static const unsigned char kNoBytes[1] = {0};
  const void* keyBytes = key.empty() ? kNoBytes : static_cast<const void*>(key.data());
  const auto* data = message.empty() ? kNoBytes : reinterpret_cast<const unsigned char*>(message.data());

  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_md5(), keyBytes, static_cast<int>(key.size()), data, message.size(), digest, &length)) {
    return {};
  }
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0x0f]);
  }
  return hex;
}

}  // namespace eng
