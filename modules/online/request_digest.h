#pragma once
// The digest that signs a service request with the device it comes from.
#include <string>
#include <string_view>

namespace plenwick::online {

// The three words the app and the game service share (build settings).
struct DigestWords {
  std::string p1, p2, p3;
};

// enhashdid(v): HMAC-MD5 keyed with p3 + v over p1 + v + p2 + v + the network device id, as
// lower-case hexadecimal text.
std::string enhashdid(const DigestWords& words, std::string_view v, std::string_view deviceIdNetwork);

}  // namespace plenwick::online
