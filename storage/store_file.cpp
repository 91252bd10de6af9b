#include "storage/store_file.h"
#include "base/failure_log.h"
#include "base/small_file.h"
#include "engine/data/wal_snapshot.h"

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

// How long the last write of the kept changes waits for another program's lock: a moment, so
// that quitting stays quick.
constexpr int kWaitAtCloseMs = 250;

// A store read into memory whole, when its file cannot be opened, must fit there: far larger
// than any store of the game's own.
constexpr std::size_t kLargestStoreBytes = 256u << 20;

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
  return memory.exec("CREATE TABLE store_write_probe (x)").ok() && memory.exec("DROP TABLE store_write_probe").ok();
}

// A commit in write-ahead-log mode appends to the "-wal" file and needs no sync of its own: what
// was committed survives the program being killed at any moment (only a power cut may lose the
// last commits), and a save no longer waits for the disk. Where the log cannot be used (a
// filesystem without shared memory) the store keeps SQLite's rollback journal and its full syncs.
void useWriteAheadLog(eng::Database& db) {
  const eng::DbRows mode = db.query("PRAGMA journal_mode = WAL").valueOr({});
  if (!mode.empty() && !mode.front().empty() && mode.front().front() == eng::DbValue{"wal"})
    (void)db.exec("PRAGMA synchronous = NORMAL");
}

}  // namespace

StoreFile::StoreFile(const std::filesystem::path& folder, StoreLayout layout)
    : file_(folder / layout.fileName), layout_(std::move(layout)) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  lock_ = std::make_unique<FolderLock>(folder);
  if (lock_->heldElsewhere()) {
    readWithoutSaving();
    return;
  }
  if (openFile()) return;
  std::string why = failure_;
  if (!damage_.empty()) {
    const std::string problem = damage_;
    if (moveAside() && openFile()) {
      logFailure(file_.string(), "could not be used (" + problem + "); it was moved to " + movedAside_.string() +
                                     " and a fresh one was made");
      asideNotice_ = notice_ =
          "Saved data in " + layout_.fileName + " could not be read and was started afresh; the old file is kept.";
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
  // A folder, a FIFO or a device is no database; SQLite would wait forever on a FIFO.
  if (const PathKind kind = pathKind(file_); kind.exists && !kind.regular) {
    damage_ = "it is " + kind.kind;
    return false;
  }
  // Read before SQLite opens the file: closing another handle of it would drop the locks SQLite
  // holds on it, and another process could then take the write-ahead log from under this one.
  const bool newerFormat = onlyReadable(file_);
  eng::DbResult<eng::Database> opened = eng::Database::open(file_);
  if (!opened.ok()) {
    failure_ = opened.error().text;
    return false;
  }
  db_ = std::move(opened).value();
  // A lock another program holds fails a write at once: the change is kept and written later,
  // and the game never waits on it.
  db_.setBusyTimeout(0);
  if (!usable(db_)) return false;
  if (newerFormat) {
    damage_ = "its file format may be read but not written by this SQLite";
    return false;
  }
  useWriteAheadLog(db_);
  for (const std::string& sql : layout_.createStatements) {
    if (const eng::DbResult<void> made = db_.exec(sql); !made.ok()) {
      (made.error().isAccess() ? failure_ : damage_) = made.error().text;
      return false;
    }
  }
  return true;
}

// Whether SQLite can use the open file as the store's database; on false, damage_ or failure_
// says why.
bool StoreFile::usable(eng::Database& db) {
  // Any failure to read the file other than one of reaching it ("unsupported file format", a
  // schema SQLite cannot parse) means SQLite cannot use it as a database.
  const eng::DbResult<eng::DbRows> checked = db.query("PRAGMA quick_check");
  if (!checked.ok()) {
    (checked.error().isAccess() ? failure_ : damage_) = checked.error().text;
    return false;
  }
  const eng::DbRows& check = checked.value();
  if (check.empty() || check.front().empty() || check.front().front() != eng::DbValue{"ok"}) {
    damage_ = "the file is damaged";
    return false;
  }
  for (const TableShape& table : layout_.tables) {
    // The table's name is the store's own constant, never a value from outside.
    const eng::DbResult<eng::DbRows> described = db.query("PRAGMA table_info(\"" + table.name + "\")");
    if (!described.ok()) {
      (described.error().isAccess() ? failure_ : damage_) = described.error().text;
      return false;
    }
    const eng::DbRows& info = described.value();
    if (info.empty()) continue;  // absent: made below
    for (const ColumnShape& column : table.columns) {
      if (!hasColumn(info, column)) {
        damage_ = "its " + table.name + " table has no " + column.name + " column of type " + column.type;
        return false;
      }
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

void StoreFile::moveIntoMemory(const std::string& why) {
  eng::Database memory = eng::Database::inMemory();
  // Carry on from what the file held when it can still be read; a copy that failed half way
  // leaves nothing of it.
  bool copied = damage_.empty() && db_.isOpen() && db_.copyInto(memory).ok() && writable(memory);
  // A file that cannot be written can still be read, with its log, where SQLite itself cannot
  // open a log-mode database at all (it must make the log's shared-memory index first).
  if (!copied && damage_.empty() && pathKind(file_).regular) {
    const std::string failure = failure_;
    if (const auto image = eng::walSnapshot(file_, kLargestStoreBytes)) {
      memory = eng::Database::fromImage(*image);
      copied = memory.isOpen() && usable(memory) && writable(memory);
    }
    damage_.clear(), failure_ = failure;  // the copy's view says nothing new of the file
  }
  db_ = copied ? std::move(memory) : eng::Database::inMemory();
  if (!copied) {
    for (const std::string& sql : layout_.createStatements) (void)db_.exec(sql);
  }
  notSaving(why);
}

// Another copy of the game has the folder: read what the file and its log hold, change nothing.
void StoreFile::readWithoutSaving() {
  eng::Database memory;
  if (pathKind(file_).regular)
    if (const auto image = eng::walSnapshot(file_, kLargestStoreBytes)) memory = eng::Database::fromImage(*image);
  if (!memory.isOpen() || !usable(memory) || !writable(memory)) memory = eng::Database::inMemory();
  damage_.clear(), failure_.clear();
  db_ = std::move(memory);
  for (const std::string& sql : layout_.createStatements) (void)db_.exec(sql);
  inMemory_ = true;
  notice_ = "Another copy of the game is open on these files: this one saves nothing.";
  logFailure(file_.string(), "is in use by another copy of the game; this one reads it and saves nothing");
}

void StoreFile::notSaving(const std::string& why) {
  inMemory_ = true;
  notice_ = "Progress is not being saved: " + layout_.fileName + " cannot be written.";
  logFailure(file_.string(), "cannot be written (" + why + "); the game goes on without saving until the next start");
}

bool StoreFile::writeValues(std::string_view sql, const std::vector<eng::DbValue>& params) {
  if (waiting_ && !flush()) return keep(sql, params);
  const eng::DbResult<void> done = db_.execValues(sql, params);
  if (done.ok()) {
    if (inTransaction_) transaction_.push_back({std::string(sql), params});
    return !inMemory_;
  }
  const eng::DbError& why = done.error();
  if (!inMemory_ && why.isLock()) {
    startWaiting(why.text);
    return keep(sql, params);
  }
  if (inMemory_ || !why.isTheFile()) return false;
  if (why.isDamage()) damage_ = why.text;
  inTransaction_ = false;
  moveIntoMemory(why.text);
  (void)db_.execValues(sql, params);
  return false;
}

void StoreFile::begin() {
  if (waiting_ || inMemory_ || inTransaction_) return;
  inTransaction_ = db_.exec("BEGIN").ok();
  transaction_.clear();
}

bool StoreFile::commit() {
  if (!inTransaction_) return !waiting_ && !inMemory_;
  const eng::DbResult<void> committed = db_.exec("COMMIT");
  if (committed.ok()) {
    inTransaction_ = false;
    transaction_.clear();
    return true;
  }
  if (committed.error().isLock()) {
    startWaiting(committed.error().text);
  } else {
    inTransaction_ = false;
    (void)db_.exec("ROLLBACK");
    moveIntoMemory(committed.error().text);
    for (const Change& c : transaction_) (void)db_.execValues(c.sql, c.params);
  }
  return false;
}

// The lock is held elsewhere: go on from a copy in memory, so that reads see every change, and
// keep the changes for the file. The open transaction's changes move to the kept ones.
void StoreFile::startWaiting(const std::string& why) {
  logFailureOnce(file_.string(),
                 "is locked by another program (" + why + "); changes are kept and written once it lets go");
  notice_ = "Another program (a second copy of the game?) is using " + layout_.fileName +
            "; changes are kept until it lets go.";
  if (db_.inTransaction()) (void)db_.exec("ROLLBACK");
  inTransaction_ = false;
  pending_ = std::move(transaction_);
  transaction_.clear();
  waiting_ = true;
  eng::Database memory = eng::Database::inMemory();
  if (!db_.copyInto(memory).ok() || !writable(memory)) return;  // no copy: reads see the file as it was
  heldFile_ = std::move(db_);
  db_ = std::move(memory);
  for (const Change& c : pending_) (void)db_.execValues(c.sql, c.params);
}

bool StoreFile::keep(std::string_view sql, const std::vector<eng::DbValue>& params) {
  if (heldFile_.isOpen()) (void)db_.execValues(sql, params);
  pending_.push_back({std::string(sql), params});
  return false;
}

bool StoreFile::flush(int waitMs) {
  if (!waiting_) return true;
  eng::Database& file = heldFile_.isOpen() ? heldFile_ : db_;
  file.setBusyTimeout(waitMs);
  eng::DbResult<void> written = file.exec("BEGIN IMMEDIATE");
  for (std::size_t i = 0; written.ok() && i < pending_.size(); ++i)
    written = file.execValues(pending_[i].sql, pending_[i].params);
  if (written.ok()) written = file.exec("COMMIT");
  file.setBusyTimeout(0);
  if (written.ok()) {
    if (heldFile_.isOpen()) db_ = std::move(heldFile_);
    heldFile_ = eng::Database();
    pending_.clear();
    waiting_ = false;
    notice_ = asideNotice_;
    return true;
  }
  const bool locked = written.error().isLock();
  const std::string why = written.error().text;
  if (file.inTransaction()) (void)file.exec("ROLLBACK");
  if (locked) return false;
  // The file refuses the changes for another reason now (a full disk): the store goes on in
  // memory, from the copy that holds them when there is one.
  waiting_ = false;
  if (heldFile_.isOpen()) {
    heldFile_ = eng::Database();
    notSaving(why);
  } else {
    moveIntoMemory(why);
    for (const Change& c : pending_) (void)db_.execValues(c.sql, c.params);
  }
  pending_.clear();
  return false;
}

StoreFile::~StoreFile() {
  if (waiting_ && !flush(kWaitAtCloseMs))
    logFailure(file_.string(), "was still locked by another program when the game ended; " +
                                   std::to_string(pending_.size()) + " changes were not written");
}

}  // namespace plenwick
