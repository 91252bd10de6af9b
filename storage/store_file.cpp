#include "storage/store_file.h"
#include "base/failure_log.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string_view>
#include <system_error>
#include <utility>

namespace plenwick {
namespace {

// SQLite's companion files, which belong to the database beside them.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

// SQLite's rules for the type affinity of a column's declared type.
enum class Affinity { Integer, Text, Blob, Real, Numeric };

Affinity affinityOf(std::string type) {
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
  const auto has = [&](const char* part) { return type.find(part) != std::string::npos; };
  if (has("INT")) return Affinity::Integer;
  if (has("CHAR") || has("CLOB") || has("TEXT")) return Affinity::Text;
  if (has("BLOB") || type.empty()) return Affinity::Blob;
  if (has("REAL") || has("FLOA") || has("DOUB")) return Affinity::Real;
  return Affinity::Numeric;
}

bool hasColumn(const eng::DbRows& tableInfo, const ColumnShape& column) {
  // PRAGMA table_info: cid, name, type, notnull, default, pk
  return std::any_of(tableInfo.begin(), tableInfo.end(), [&](const eng::DbRow& row) {
    if (row.size() < 3 || row[1] != eng::DbValue{column.name}) return false;
    const auto* type = std::get_if<std::string>(&row[2]);
    return type && affinityOf(*type) == affinityOf(column.type);
  });
}

// Whether the file's header asks for a write format newer than SQLite's own (byte 18 above 2):
// SQLite then reads it but refuses every write, and so would a copy of it in memory.
bool onlyReadable(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char header[20] = {};
  if (!in.read(header, sizeof header)) return false;
  return std::string_view(header, 16) == std::string_view("SQLite format 3\0", 16) &&
         static_cast<unsigned char>(header[18]) > 2;
}


// Whether a connection takes writes; only for one in memory, where the probe costs nothing.
bool writable(eng::Database& memory) {
  return memory.exec("CREATE TABLE store_write_probe (x)") && memory.exec("DROP TABLE store_write_probe");
}

// A commit in write-ahead-log mode appends to the "-wal" file and needs no sync of its own: what
// was committed survives the program being killed at any moment (only a power cut may lose the
// last commits), and a save no longer waits for the disk. Where the log cannot be used (a
// filesystem without shared memory) the store keeps SQLite's rollback journal and its full syncs.
void useWriteAheadLog(eng::Database& db) {
  const eng::DbRows mode = db.query("PRAGMA journal_mode = WAL");
  if (!mode.empty() && !mode.front().empty() && mode.front().front() == eng::DbValue{"wal"})
    db.exec("PRAGMA synchronous = NORMAL");
}

}  // namespace

std::filesystem::path asideName(const std::filesystem::path& file, std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const std::string base = file.string() + ".damaged-" + stamp;
  std::filesystem::path name = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::symlink_status(name, ec).type() != std::filesystem::file_type::not_found; ++n) {
    name = base + "-" + std::to_string(n);
  }
  return name;
}

StoreFile::StoreFile(const std::filesystem::path& folder, StoreLayout layout)
    : file_(folder / layout.fileName), layout_(std::move(layout)) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (openFile()) return;
  std::string why = failure_;
  if (!damage_.empty()) {
    const std::string problem = damage_;
    if (moveAside() && openFile()) {
      logFailure(file_.string(), "could not be used (" + problem + "); it was moved to " + movedAside_.string() +
                                     " and a fresh one was made");
      return;
    }
    // Moved aside, the fresh file failed too: then only for a reason of its own.
    why = movedAside_.empty() ? problem + ", and it could not be moved aside" : damage_.empty() ? failure_ : damage_;
  }
  moveIntoMemory(why);
}

// Opens the file and checks it; true when the store can use it. On false, damage_ says why
// the file is not the store's database, or failure_ why it cannot be opened or written.
bool StoreFile::openFile() {
  damage_.clear();
  failure_.clear();
  std::error_code ec;
  if (std::filesystem::is_directory(file_, ec)) {
    damage_ = "it is a folder";
    return false;
  }
  // Read before SQLite opens the file: closing another handle of it would drop the locks SQLite
  // holds on it, and another process could then take the write-ahead log from under this one.
  const bool newerFormat = onlyReadable(file_);
  db_ = eng::Database(file_);
  if (!db_.isOpen()) {
    failure_ = db_.lastError();
    return false;
  }
  // Any failure to read the file other than one of reaching it ("unsupported file format", a
  // schema SQLite cannot parse) means SQLite cannot use it as a database.
  const eng::DbRows check = db_.query("PRAGMA quick_check");
  if (!db_.ok()) {
    (db_.lastFailureIsAccess() ? failure_ : damage_) = db_.lastError();
    return false;
  }
  if (check.empty() || check.front().empty() || check.front().front() != eng::DbValue{"ok"}) {
    damage_ = "the file is damaged";
    return false;
  }
  for (const TableShape& table : layout_.tables) {
    // The table's name is the store's own constant, never a value from outside.
    const eng::DbRows info = db_.query("PRAGMA table_info(\"" + table.name + "\")");
    if (!db_.ok()) {
      (db_.lastFailureIsAccess() ? failure_ : damage_) = db_.lastError();
      return false;
    }
    if (info.empty()) continue;  // absent: made below
    for (const ColumnShape& column : table.columns) {
      if (!hasColumn(info, column)) {
        damage_ = "its " + table.name + " table has no " + column.name + " column of type " + column.type;
        return false;
      }
    }
  }
  if (newerFormat) {
    damage_ = "its file format may be read but not written by this SQLite";
    return false;
  }
  useWriteAheadLog(db_);
  for (const std::string& sql : layout_.createStatements) {
    if (!db_.exec(sql)) {
      (db_.lastFailureIsAccess() ? failure_ : damage_) = db_.lastError();
      return false;
    }
  }
  return true;
}

bool StoreFile::moveAside() {
  db_ = eng::Database();  // let go of the file before it moves
  const std::filesystem::path target = asideName(file_, static_cast<std::int64_t>(std::time(nullptr)));
  std::error_code ec;
  std::filesystem::rename(file_, target, ec);
  if (ec) return false;
  movedAside_ = target;
  for (const char* companion : kCompanions) {
    const std::filesystem::path from = file_.string() + companion;
    if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, target.string() + companion, ec);
  }
  return true;
}

void StoreFile::moveIntoMemory(std::string why) {
  eng::Database memory(":memory:");
  // Carry on from what the file held when it can still be read; a copy that failed half way
  // leaves nothing of it.
  const bool copied = db_.isOpen() && damage_.empty() && db_.copyInto(memory) && writable(memory);
  db_ = copied ? std::move(memory) : eng::Database(":memory:");
  if (!copied) {
    for (const std::string& sql : layout_.createStatements) db_.exec(sql);
  }
  inMemory_ = true;
  notice_ = "Progress is not being saved: " + layout_.fileName + " cannot be written.";
  logFailure(file_.string(), "cannot be written (" + why + "); the game goes on without saving until the next start");
}

bool StoreFile::writeValues(std::string_view sql, const std::vector<eng::DbValue>& params) {
  if (db_.execValues(sql, params)) return true;
  if (inMemory_ || !db_.lastFailureIsTheFile()) return false;
  if (db_.lastFailureIsDamage()) damage_ = db_.lastError();
  moveIntoMemory(db_.lastError());
  return db_.execValues(sql, params);
}

}  // namespace plenwick
