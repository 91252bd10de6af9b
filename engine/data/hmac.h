#pragma once
// Keyed digests for identifiers and request signatures.
#include <string>
#include <string_view>

namespace eng {

// HMAC-MD5 of message under key, as 32 lower-case hexadecimal digits. Both may hold any bytes.
std::string hmacMd5Hex(std::string_view key, std::string_view message);

}  // namespace eng
