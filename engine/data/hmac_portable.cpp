// HMAC-MD5 without OpenSSL, for the platforms that do not have it (the web build): MD5 as RFC
// 1321 gives it and HMAC as RFC 2104 does. The desktop build runs the same tests over both.
#include <array>
#include <cstdint>
#include <cstring>

#include "engine/data/hmac.h"

namespace eng {

namespace {

// Both MD5's block size and the length to which HMAC pads its key.
constexpr std::size_t kBlockBytes = 64;
using Digest = std::array<unsigned char, 16>;

// Per-round left-rotation counts and the sine-derived constants of RFC 1321.
constexpr std::uint32_t kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                      5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                      4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                      6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Call add() any number of times, then finish() once: finish() pads and compresses in place, so
// the object cannot be used for another message. Between calls `filled_` stays below 64, because a
// full block is compressed at once.
class Md5 {
 public:
  void add(std::string_view bytes) {
    for (char c : bytes) {
      block_[filled_++] = static_cast<unsigned char>(c);
      if (filled_ == kBlockBytes) compress();
    }
    length_ += bytes.size();
  }

  Digest finish() {
    // Counts message bytes only. The padding below is written straight into the block and does not
    // pass through add(), so `length_` stays right.
    const std::uint64_t bits = length_ * 8;
    block_[filled_++] = 0x80;
    // The last 8 bytes of the final block hold the length. After 55 message bytes `filled_` is 56
    // and it still fits; after 56 it is 57, so this block is zeroed out and compressed, and the
    // length goes into another one.
    if (filled_ > kBlockBytes - 8) {
      std::memset(block_.data() + filled_, 0, kBlockBytes - filled_);
      filled_ = kBlockBytes;
      compress();
    }
    std::memset(block_.data() + filled_, 0, kBlockBytes - 8 - filled_);
    // Low byte first, as MD5 stores all its numbers: a 3-byte message has 24 bits, so byte 56 is
    // 0x18 and the other seven are 0.
    for (int i = 0; i < 8; ++i) block_[kBlockBytes - 8 + i] = static_cast<unsigned char>(bits >> (8 * i));
    compress();
    Digest out;
    for (int i = 0; i < 16; ++i) out[i] = static_cast<unsigned char>(state_[i / 4] >> (8 * (i % 4)));
    return out;
  }

 private:
  void compress() {
    std::uint32_t m[16];
    // The top byte is widened before its shift, since a value of 0x80 or more shifted by 24 would
    // not fit a signed int.
    for (int i = 0; i < 16; ++i)
      m[i] = block_[i * 4] | block_[i * 4 + 1] << 8 | block_[i * 4 + 2] << 16 | std::uint32_t(block_[i * 4 + 3]) << 24;
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (int i = 0; i < 64; ++i) {
      std::uint32_t f;
      int g;
      // Each 16 steps use another mixing function and visit the words in another order: `g` starts
      // at 0, 1, 5 and 0 for steps 0, 16, 32 and 48.
      if (i < 16) f = (b & c) | (~b & d), g = i;
      else if (i < 32) f = (d & b) | (~d & c), g = (5 * i + 1) % 16;
      else if (i < 48) f = b ^ c ^ d, g = (3 * i + 5) % 16;
      else f = c ^ (b | ~d), g = (7 * i) % 16;
      const std::uint32_t sum = a + f + kSine[i] + m[g];
      // `sum` already holds the old `a`, so `a` can be overwritten. `b` is copied to `c` before it
      // changes.
      a = d, d = c, c = b;
      b += (sum << kShift[i]) | (sum >> (32 - kShift[i]));
    }
    state_[0] += a, state_[1] += b, state_[2] += c, state_[3] += d;
    filled_ = 0;
  }

  std::array<std::uint32_t, 4> state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  std::array<unsigned char, kBlockBytes> block_{};
  std::size_t filled_ = 0;
  std::uint64_t length_ = 0;
};

// A view, not a copy: the digest must outlive its use. The temporary passed below lasts until
// add() returns.
std::string_view asText(const Digest& d) { return {reinterpret_cast<const char*>(d.data()), d.size()}; }

}  // namespace

std::string hmacMd5Hex(std::string_view key, std::string_view message) {
  std::array<unsigned char, kBlockBytes> padded{};
  // A key of exactly 64 bytes is used as it is; from 65 on, its 16-byte digest takes its place.
  // Shorter keys keep the zeros that `padded` starts with.
  if (key.size() > kBlockBytes) {
    Md5 shortened;
    shortened.add(key);
    const Digest d = shortened.finish();
    std::memcpy(padded.data(), d.data(), d.size());
  } else if (!key.empty()) {
    std::memcpy(padded.data(), key.data(), key.size());
  }
  std::string inner(kBlockBytes, '\0'), outer(kBlockBytes, '\0');
  for (std::size_t i = 0; i < kBlockBytes; ++i) {
    inner[i] = static_cast<char>(padded[i] ^ 0x36);
    outer[i] = static_cast<char>(padded[i] ^ 0x5c);
  }
  // The inner hash covers the 0x36 block and the message, the outer one the 0x5c block and the
  // inner digest.
  Md5 first;
  first.add(inner);
  first.add(message);
  Md5 second;
  second.add(outer);
  second.add(asText(first.finish()));
  const Digest digest = second.finish();
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : digest) {
    hex.push_back(kHex[byte >> 4]);
    hex.push_back(kHex[byte & 0x0f]);
  }
  return hex;
}

}  // namespace eng
