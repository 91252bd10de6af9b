#pragma once
// What a database file and its write-ahead log ("-wal") hold together, as the bytes of one
// database image, read without writing anything: no lock, no shared-memory index, nothing
// created. For a store on a disk that refuses every write (full, read-only, a file-size limit),
// where SQLite itself cannot open a log-mode database even for reading.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// The image: the file with every page of the log's committed transactions laid over it, marked
// as a database without a log. Nothing when the file cannot be read or is larger than maxBytes
// (so is the log); a log that does not belong to the file, or ends in a torn frame, counts up to
// its last whole commit.
std::optional<std::string> walSnapshot(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace eng
