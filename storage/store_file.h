#pragma once
// The SQLite file behind a store, kept usable whatever was found on disk. A file that SQLite
// cannot use as the store's database (not a database, damaged, a folder, tables of another
// shape) is moved aside under a name with the time, never deleted, and a fresh one is made.
// When no file can be written at all (a read-only or missing documents folder, a full disk)
// the store carries on in memory from what it last held, and says so once on stderr and in
// notice(); the next start tries the file again.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/database.h"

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

  // The connection in use: the file, or its stand-in in memory. The reference stays valid when
  // the store moves into memory.
  eng::Database& db() { return db_; }

  // Runs a statement that changes the store. When the file refuses it, the store moves into
  // memory and the statement runs there; false only when that fails too.
  template <class... Params>
  bool write(std::string_view sql, const Params&... params) {
    return writeValues(sql, {eng::toDbValue(params)...});
  }
  bool writeValues(std::string_view sql, const std::vector<eng::DbValue>& params);

  // Where a damaged file was moved to, or empty.
  const std::filesystem::path& movedAside() const { return movedAside_; }
  // Whether the store lives in memory only, so that nothing is saved until the next start.
  bool inMemory() const { return inMemory_; }
  // The file, for a connection of another thread's own (meaningless while inMemory()).
  const std::filesystem::path& path() const { return file_; }
  // A short text for the player when changes are not being saved ("" while all is well).
  const std::string& notice() const { return notice_; }

 private:
  bool openFile();
  bool moveAside();
  void moveIntoMemory(std::string why);  // by value: why may be the old connection's error
  void createTables();

  std::filesystem::path file_;
  StoreLayout layout_;
  eng::Database db_;
  std::string damage_;   // why the file is not the store's database
  std::string failure_;  // why it cannot be opened or written
  std::filesystem::path movedAside_;
  bool inMemory_ = false;
  std::string notice_;
};

// The name a damaged file is moved to: "<name>.damaged-YYYYMMDD-HHMMSS" in UTC, with "-2", "-3"
// and so on when that name is taken.
std::filesystem::path asideName(const std::filesystem::path& file, std::int64_t unixSeconds);

}  // namespace plenwick
