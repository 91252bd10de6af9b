/*
 * Converts between raw bytes and padded base64 text through OpenSSL's block functions, sizing each
 * buffer beforehand and trimming it to the real length afterwards.
 */
#include "tools/service/base64.h"

#include <openssl/evp.h>

namespace service {

std::string toBase64(std::string_view bytes) {
  // Four characters for every three bytes begun: 4 bytes give 4 * (6 / 3) = 8.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::optional<std::string> fromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out(3 * text.size() / 4, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  // the block decoder counts the padding as bytes
  std::size_t size = static_cast<std::size_t>(n);
  // For "TQ==" the decoder reports 3 bytes; each '=' takes one off, leaving 1.
  if (!text.empty() && text.back() == '=') --size;
  if (text.size() > 1 && text[text.size() - 2] == '=') --size;
  out.resize(size);
  return out;
}

}  // namespace service
