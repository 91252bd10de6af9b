/*
 * Signs a value by deriving both the HMAC key and the message from it and the shared words.
 */
#include "modules/online/request_digest.h"

#include "engine/data/hmac.h"

namespace plenwick::online {

std::string enhashdid(const DigestWords& words, std::string_view v, std::string_view deviceIdNetwork) {
  std::string value(v);
  return eng::hmacMd5Hex(words.p3 + value, words.p1 + value + words.p2 + value + std::string(deviceIdNetwork));
}

}  // namespace plenwick::online
