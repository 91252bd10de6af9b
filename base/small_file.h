#pragma once
// The small files the game keeps beside its stores (window.json, preferences.json,
// gameservice.json): read only when they are regular files of a sane size, never past a bound,
// and written whole or not at all. A file that is there but cannot be read as such (a folder, a
// FIFO, a link to a device, a file grown past the bound) is set aside under a dated name, never
// deleted, with one line in the failure log, so that the next write can put a real file in its
// place.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace plenwick {

// Large enough for any file the game writes of its own; a preference file of this size is
// already not one of ours.
inline constexpr std::size_t kSmallFileMaxBytes = 1 << 20;

// What a path holds when it is looked at without opening it: nothing, a regular file, or
// something else (a folder, a FIFO, a socket, a device) named in `kind`.
struct PathKind {
  bool exists = false;
  bool regular = false;
  std::string kind;  // "a folder", "a FIFO", ...; "" for a regular file or nothing
};
PathKind pathKind(const std::filesystem::path& path);

// The file's bytes; nothing when it is missing, or when it is not a regular file of at most
// maxBytes or cannot be read (each of those said once in the failure log, the file set aside
// when it is not a regular file or is too large). Never blocks on a FIFO, never reads more than
// maxBytes + 1 bytes.
std::optional<std::string> readSmallFile(const std::filesystem::path& file, std::size_t maxBytes = kSmallFileMaxBytes);

// Writes bytes to a temporary file beside `file`, checks every write, flushes it to the disk and
// renames it over `file`: the file then holds either what it held before or all of `bytes`. A
// folder (or anything that is not a regular file) in the way is set aside first.
Result<void> writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Writes bytes to `file` as it is (a new file, or one replaced in place, or a FIFO or a device
// such as /dev/stdout), checking every write and the close: a full disk is a failure, never a
// cut-short file reported as written.
Result<void> writeFileChecked(const std::filesystem::path& file, std::string_view bytes);

// The name a file that cannot be used is moved to: "<name>.damaged-YYYYMMDD-HHMMSS" in UTC,
// with "-2", "-3" and so on when that name is taken.
std::filesystem::path asideName(const std::filesystem::path& file, std::int64_t unixSeconds);
// Moves the file (and anything else of that name) to its aside name; the new name, or nothing
// when it cannot be moved.
std::optional<std::filesystem::path> setAside(const std::filesystem::path& file);

}  // namespace plenwick
