/*
 * Loads the whole file and takes its dimensions from header bytes without decoding pixels; a file
 * that cannot be opened reads as empty and so fails the length checks, giving nullopt like a wrong
 * format.
 */
#pragma once
// Reads the pixel size of PNG and JPEG files from their headers.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace artgen::testing {

struct PixelSize {
  int width = 0, height = 0;
  bool operator==(const PixelSize&) const = default;
};

inline std::vector<unsigned char> readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

inline std::optional<PixelSize> pngSize(const std::filesystem::path& file) {
  const auto d = readFile(file);
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (d.size() < 24 || !std::equal(kSignature, kSignature + 8, d.begin())) return std::nullopt;
  auto be32 = [&](std::size_t i) { return int(d[i]) << 24 | int(d[i + 1]) << 16 | int(d[i + 2]) << 8 | int(d[i + 3]); };
  // Signature, chunk length and chunk type fill bytes 0 to 15, so the big-endian width starts at
  // 16 and the height at 20; bytes 0, 0, 1, 64 read as 320.
  return PixelSize{be32(16), be32(20)};
}

inline std::optional<PixelSize> jpegSize(const std::filesystem::path& file) {
  const auto d = readFile(file);
  if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8) return std::nullopt;
  std::size_t i = 2;
  while (i + 9 < d.size()) {
    if (d[i] != 0xFF) return std::nullopt;
    const unsigned char marker = d[i + 1];
    const std::size_t length = std::size_t(d[i + 2]) << 8 | d[i + 3];
    // Start-of-frame markers C0..CF, except DHT (C4), JPG (C8) and DAC (CC).
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
      return PixelSize{int(d[i + 7]) << 8 | d[i + 8], int(d[i + 5]) << 8 | d[i + 6]};
    // The length counts its own two bytes but not the two marker bytes: at i = 2 with length 16,
    // the next marker is at 20.
    i += 2 + length;
  }
  return std::nullopt;
}

}  // namespace artgen::testing
