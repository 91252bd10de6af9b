#pragma once
// The SQLite file behind a store, kept usable whatever was found on disk. A file that SQLite
// cannot use as the store's database (not a database, damaged, a folder, tables of another
// shape) is moved aside under a name with the time, never deleted, and a fresh one is made.
// When no file can be written at all (a read-only or missing documents folder, a full disk)
// the store carries on in memory from what it last held (or, at the start, from what the file
// holds, read without writing), and says so once in the failure log and in notice(); the next
// start tries the file again. While another program holds the file's lock (a second copy of the
// game, a backup tool) a write does not wait: the change is kept, readable at once, and written
// at the next write or when the store closes. A second copy of the game on the same folder (see
// FolderLock) reads the file the same way and saves nothing.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/database.h"
#include "storage/folder_lock.h"

namespace plenwick {

// A column a store's table must have, with the SQL type it was made with. Another column of the
// same type affinity will do; a missing one, or one of another affinity (which would turn the
// values written into other kinds), makes the table one of another shape.
struct ColumnShape {
  std::string name;
  std::string type;
};

struct TableShape {
  std::string name;
  std::vector<ColumnShape> columns;
};

struct StoreLayout {
  std::string fileName;                       // "settings.db"
  std::vector<std::string> createStatements;  // run on every open, "IF NOT EXISTS"
  std::vector<TableShape> tables;
};

class StoreFile {
 public:
  StoreFile(const std::filesystem::path& folder, StoreLayout layout);
  // Writes what is still kept for the file, waiting a moment for the lock.
  ~StoreFile();
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  // The connection in use: the file, or its stand-in in memory. The reference stays valid when
  // the store moves into memory. While changes wait for the lock, each use first tries (without
  // waiting) to write them, so that reads go back to the file as soon as it is let go: the
  // holder may have changed it meanwhile (the game's own worker swaps in a synced collection).
  eng::Database& db() {
    if (waiting_) (void)flush();
    return db_;
  }

  // Runs a statement that changes the store; true when the change is in the file. When the
  // file is locked, the change is kept (and read back) until it can be written; when the file
  // refuses it for good, the store moves into memory and the statement runs there.
  template <class... Params>
  [[nodiscard]] bool write(std::string_view sql, const Params&... params) {
    return writeValues(sql, {eng::toDbValue(params)...});
  }
  [[nodiscard]] bool writeValues(std::string_view sql, const std::vector<eng::DbValue>& params);
  // One transaction for the writes between them; commit is true when they are in the file.
  void begin();
  [[nodiscard]] bool commit();
  // Writes the changes kept while the file was locked, waiting at most waitMs for the lock;
  // true when none is left.
  [[nodiscard]] bool flush(int waitMs = 0);
  // How many changes wait for the file's lock.
  std::size_t pendingWrites() const { return pending_.size(); }

  // Where a damaged file was moved to, or empty.
  const std::filesystem::path& movedAside() const { return movedAside_; }
  // Whether the store lives in memory only, so that nothing is saved until the next start.
  bool inMemory() const { return inMemory_; }
  // The file, for a connection of another thread's own (meaningless while inMemory()).
  const std::filesystem::path& path() const { return file_; }
  // A short text for the player when changes are not being saved ("" while all is well).
  const std::string& notice() const { return notice_; }

 private:
  struct Change {
    std::string sql;
    std::vector<eng::DbValue> params;
  };

  bool openFile();
  bool usable(eng::Database& db);
  bool moveAside();
  void moveIntoMemory(const std::string& why);
  void notSaving(const std::string& why);
  void readWithoutSaving();
  void startWaiting(const std::string& why);  // why: the lock's failure
  bool keep(std::string_view sql, const std::vector<eng::DbValue>& params);

  std::unique_ptr<FolderLock> lock_;  // first: let go last, once the file is closed
  std::filesystem::path file_;
  StoreLayout layout_;
  eng::Database db_;
  std::string damage_;   // why the file is not the store's database
  std::string failure_;  // why it cannot be opened or written
  std::filesystem::path movedAside_;
  bool inMemory_ = false;
  std::string notice_;
  std::string asideNotice_;  // the notice of a file moved aside, which lasts the run
  // While the lock is held elsewhere: the file's connection, parked, with db_ a copy in memory
  // that takes the changes at once (closed when no copy could be made); the changes to write.
  bool waiting_ = false;
  eng::Database heldFile_;
  std::vector<Change> pending_;
  bool inTransaction_ = false;
  std::vector<Change> transaction_;  // the open transaction's changes, kept should it be locked out
};

}  // namespace plenwick
