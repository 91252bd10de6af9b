/*
 * Reads and writes small files through POSIX descriptors, so that each step can be checked and its
 * errno put into the reason. A read judges the opened file by its kind and size and hands what it
 * refuses to setAside, which renames it under a free name from asideName. An atomic write clears
 * the same kind of obstacle first, then goes through a temporary file, a flush and a rename, in
 * that order. The helpers that build a reason read errno, so they must run before another call can
 * change it.
 */
#include "base/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

#include "base/failure_log.h"

namespace plenwick {
namespace {

namespace fs = std::filesystem;

std::string kindOf(mode_t mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

// The shifts drop the remainder: 1535 bytes reads as "1 KiB".
std::string sizeText(std::uint64_t bytes) {
  if (bytes >= (1u << 20)) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10)) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

std::string errnoText() { return std::strerror(errno); }

// Says why the file is not read and moves it out of the way of the next write.
void refuse(const fs::path& file, const std::string& what) {
  // Moved before logging, so that the one entry can also tell where the file went.
  const auto moved = setAside(file);
  logFailure(file.string(), what + (moved ? "; it was moved to " + moved->string() : "; it could not be moved aside") +
                                " and is treated as missing");
}

// One write may take fewer bytes than it was given, so the part taken is cut off and the rest is
// tried again. After a false the callers read errno at once for their reason.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The folder's entry of a renamed file reaches the disk only with a sync of the folder itself.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

PathKind pathKind(const fs::path& path) {
  // stat follows links: a link to a device counts as a device, and a link whose target is gone
  // counts as nothing.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {true, S_ISREG(st.st_mode) != 0, kindOf(st.st_mode)};
}

std::optional<std::string> readSmallFile(const fs::path& file, std::size_t maxBytes) {
  // Not blocking: opening a FIFO for reading would otherwise wait for a writer that never comes.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file is an ordinary case and is not logged. With other errors the file stays where
    // it is, unlike the ones refused below.
    if (errno != ENOENT) logFailure(file.string(), "cannot be read (" + errnoText() + "); treated as missing");
    return std::nullopt;
  }
  // Asked of the open descriptor, not of the path, so the answer belongs to the very file that is
  // then read.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    refuse(file, "is " + kindOf(st.st_mode) + ", not a file");
    return std::nullopt;
  }
  std::string text;
  // A file already past the bound is not read at all; text stays empty and the check after the
  // close refuses it.
  if (static_cast<std::uint64_t>(st.st_size) <= maxBytes) {
    // One byte more than the bound tells a file that grew since fstat from one that did not.
    text.resize(maxBytes + 1);
    std::size_t got = 0;
    for (;;) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        logFailure(file.string(), "cannot be read (" + errnoText() + "); treated as missing");
        ::close(fd);
        return std::nullopt;
      }
      got += static_cast<std::size_t>(n);
      // With a bound of 64 the buffer has 65 bytes: a 64-byte file ends with a read of 0 at got
      // 64, while one that has grown fills all 65 and is refused below.
      if (n == 0 || got == text.size()) break;
    }
    text.resize(got);
  }
  ::close(fd);
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes || text.size() > maxBytes) {
    refuse(file, "is " + sizeText(std::max<std::uint64_t>(st.st_size, text.size())) + ", more than the " +
                     sizeText(maxBytes) + " such a file may hold");
    return std::nullopt;
  }
  return text;
}

Result<void> writeFileAtomically(const fs::path& file, std::string_view bytes) {
  if (const PathKind kind = pathKind(file); kind.exists && !kind.regular && !setAside(file))
    return Result<void>::failure(file.string() + " is " + kind.kind + " and cannot be moved aside");
  std::string temp = file.string() + ".tmp-XXXXXX";
  // mkstemp writes the real name over the X's in temp and gives the file to its owner alone, which
  // the fchmod then widens. Being in the same folder keeps the later rename within one file
  // system.
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return Result<void>::failure("cannot make " + temp + " (" + errnoText() + ")");
  ::fchmod(fd, 0644);
  // An empty why means that nothing has failed yet. The flush comes before the rename, so that the
  // name does not point to bytes still unwritten; the close runs in either case but does not
  // replace an earlier reason.
  std::string why;
  if (!writeAll(fd, bytes)) why = "cannot write " + temp + " (" + errnoText() + ")";
  else if (::fsync(fd) != 0) why = "cannot flush " + temp + " (" + errnoText() + ")";
  if (::close(fd) != 0 && why.empty()) why = "cannot close " + temp + " (" + errnoText() + ")";
  if (why.empty() && ::rename(temp.c_str(), file.c_str()) != 0)
    why = "cannot rename " + temp + " to " + file.string() + " (" + errnoText() + ")";
  if (!why.empty()) {
    ::unlink(temp.c_str());
    return Result<void>::failure(why);
  }
  syncFolder(file.parent_path());
  return Result<void>::success();
}

Result<void> writeFileChecked(const fs::path& file, std::string_view bytes) {
  // c_str() ends at the first NUL, so "cut\0short" would open and empty a file named "cut".
  if (file.native().find('\0') != std::string::npos) return Result<void>::failure("the file name holds a NUL byte");
  // O_TRUNC drops the old contents at once, so a write that fails later does not bring them back.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) return Result<void>::failure("cannot open " + file.string() + " (" + errnoText() + ")");
  std::string why;
  if (!writeAll(fd, bytes)) why = "cannot write " + file.string() + " (" + errnoText() + ")";
  if (::close(fd) != 0 && why.empty()) why = "cannot close " + file.string() + " (" + errnoText() + ")";
  if (!why.empty()) return Result<void>::failure(why);
  return Result<void>::success();
}

fs::path asideName(const fs::path& file, std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const std::string base = file.string() + ".damaged-" + stamp;
  fs::path name = base;
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link also counts as a taken name. Each
  // number is added to base, giving "-2" and then "-3", not "-2-3".
  for (int n = 2; fs::symlink_status(name, ec).type() != fs::file_type::not_found; ++n) {
    name = base + "-" + std::to_string(n);
  }
  return name;
}

std::optional<fs::path> setAside(const fs::path& file) {
  const fs::path target = asideName(file, static_cast<std::int64_t>(std::time(nullptr)));
  // rename moves a link itself, so for a link to a device the device stays untouched.
  if (::rename(file.c_str(), target.c_str()) != 0) return std::nullopt;
  return target;
}

}  // namespace plenwick
