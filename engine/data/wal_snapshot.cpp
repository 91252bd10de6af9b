#include "engine/data/wal_snapshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>

namespace eng {
namespace {

constexpr std::size_t kWalHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
constexpr std::uint32_t kWalMagic = 0x377f0682;  // the low bit set: checksums of big-endian words
// Bytes 18 and 19 of a database header: the write and read format, 2 for a log-mode database.
constexpr std::size_t kFormatBytes = 18;

// A regular file's bytes, at most maxBytes; nothing when it is missing, larger or unreadable.
std::optional<std::string> readBounded(const std::filesystem::path& file, std::size_t maxBytes) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> bytes;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) <= maxBytes) {
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    bytes = std::move(text);
  }
  ::close(fd);
  return bytes;
}

std::uint32_t bigEndian(const std::string& b, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::uint32_t littleEndian(const std::string& b, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}

// The log's running checksum over `size` bytes from `at` (a multiple of 8), in the word order its
// magic names.
void checksum(const std::string& b, std::size_t at, std::size_t size, bool bigWords, std::uint32_t sum[2]) {
  for (std::size_t i = at; i + 8 <= at + size; i += 8) {
    const std::uint32_t x0 = bigWords ? bigEndian(b, i) : littleEndian(b, i);
    const std::uint32_t x1 = bigWords ? bigEndian(b, i + 4) : littleEndian(b, i + 4);
    sum[0] += x0 + sum[1];
    sum[1] += x1 + sum[0];
  }
}

// The pages of the log's committed transactions, by page number, and the database's size in
// pages after the last of them (0 when the log commits nothing).
struct Committed {
  std::map<std::uint32_t, std::size_t> pageAt;  // page number -> offset of its bytes in the log
  std::uint32_t pageSize = 0;
  std::uint32_t databasePages = 0;
};

Committed committedFrames(const std::string& wal) {
  Committed out;
  if (wal.size() < kWalHeaderBytes || (bigEndian(wal, 0) & ~1u) != kWalMagic) return out;
  const bool bigWords = bigEndian(wal, 0) & 1u;
  const std::uint32_t pageSize = bigEndian(wal, 8);
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return out;
  std::uint32_t sum[2] = {0, 0};
  checksum(wal, 0, 24, bigWords, sum);
  if (sum[0] != bigEndian(wal, 24) || sum[1] != bigEndian(wal, 28)) return out;
  std::map<std::uint32_t, std::size_t> uncommitted;
  for (std::size_t at = kWalHeaderBytes; at + kFrameHeaderBytes + pageSize <= wal.size();
       at += kFrameHeaderBytes + pageSize) {
    // A frame of this log carries its salts; an older log's leftovers do not.
    if (bigEndian(wal, at + 8) != bigEndian(wal, 16) || bigEndian(wal, at + 12) != bigEndian(wal, 20)) break;
    checksum(wal, at, 8, bigWords, sum);
    checksum(wal, at + kFrameHeaderBytes, pageSize, bigWords, sum);
    if (sum[0] != bigEndian(wal, at + 16) || sum[1] != bigEndian(wal, at + 20)) break;
    const std::uint32_t page = bigEndian(wal, at);
    if (page == 0) break;
    uncommitted[page] = at + kFrameHeaderBytes;
    if (const std::uint32_t pages = bigEndian(wal, at + 4); pages != 0) {
      for (const auto& [number, offset] : uncommitted) out.pageAt[number] = offset;
      uncommitted.clear();
      out.databasePages = pages;
    }
  }
  out.pageSize = pageSize;
  return out;
}

}  // namespace

std::optional<std::string> walSnapshot(const std::filesystem::path& file, std::size_t maxBytes) {
  std::optional<std::string> image = readBounded(file, maxBytes);
  if (!image) return std::nullopt;
  const std::optional<std::string> wal = readBounded(file.string() + "-wal", maxBytes);
  const Committed log = wal ? committedFrames(*wal) : Committed{};
  if (log.databasePages != 0) {
    const std::size_t size = std::size_t{log.databasePages} * log.pageSize;
    if (size > maxBytes) return std::nullopt;
    image->resize(size, '\0');
    for (const auto& [page, offset] : log.pageAt)
      if (page <= log.databasePages) image->replace(std::size_t{page - 1} * log.pageSize, log.pageSize, *wal, offset, log.pageSize);
  }
  if (image->size() > kFormatBytes + 1) (*image)[kFormatBytes] = (*image)[kFormatBytes + 1] = 1;
  return image;
}

}  // namespace eng
