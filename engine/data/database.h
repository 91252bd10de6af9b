#pragma once
// A thin SQLite connection. Every value reaches the statement as a bound parameter, never as
// part of the SQL text. Failures never throw: each statement returns a DbResult that holds its
// rows or why it failed.
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/result.h"

struct sqlite3;

namespace eng {

// One column value, in SQLite's own storage class: NULL, INTEGER, REAL or TEXT (a BLOB reads
// as its bytes in a text).
using DbValue = std::variant<std::monostate, std::int64_t, double, std::string>;
using DbRow = std::vector<DbValue>;
using DbRows = std::vector<DbRow>;

inline bool isNull(const DbValue& v) { return std::holds_alternative<std::monostate>(v); }

// Conversions of C++ values into parameters.
inline DbValue toDbValue(std::nullptr_t) { return std::monostate{}; }
inline DbValue toDbValue(std::monostate) { return std::monostate{}; }
inline DbValue toDbValue(const DbValue& v) { return v; }
inline DbValue toDbValue(const std::string& s) { return s; }
inline DbValue toDbValue(std::string_view s) { return std::string(s); }
inline DbValue toDbValue(const char* s) { return std::string(s); }
template <std::integral T>
DbValue toDbValue(T v) { return static_cast<std::int64_t>(v); }
template <std::floating_point T>
DbValue toDbValue(T v) { return static_cast<double>(v); }
template <class T>
DbValue toDbValue(const std::optional<T>& v) { return v ? toDbValue(*v) : DbValue{}; }

// Why a statement failed: SQLite's text, and its primary result code (SQLITE_NOTADB,
// SQLITE_FULL, ...; 0 for failures of the connection's own: closed, a parameter count).
struct DbError {
  std::string text;
  int code = 0;

  // Whether the file rather than the statement failed: it cannot be read or written, the disk
  // is full, or it is damaged or not a database at all.
  bool isTheFile() const;
  // Whether the file is damaged or not a database.
  bool isDamage() const;
  // Whether reaching the file failed (no permission, no room, an I/O error, a lock, no memory)
  // rather than what the file holds.
  bool isAccess() const;
  // Whether another connection holds a lock (SQLITE_BUSY, SQLITE_LOCKED).
  bool isLock() const;
};

template <class T>
using DbResult = plenwick::Result<T, DbError>;

class Database {
 public:
  // A closed connection: every statement fails.
  Database() = default;
  // Opens the file for reading and writing, creating it when absent.
  static DbResult<Database> open(const std::filesystem::path& file);
  // An empty database in memory; closed only when SQLite has no memory for one.
  static Database inMemory();
  // A database in memory made from the bytes of a database file (see wal_snapshot.h), to read
  // and change without any file; closed when the bytes are not a database SQLite can load.
  static Database fromImage(const std::string& bytes);
  ~Database();
  Database(Database&& other) noexcept;
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  bool isOpen() const { return db_ != nullptr; }

  // How long a statement waits for a lock another connection holds before it fails with
  // SQLITE_BUSY (2 s from the start; 0 fails at once).
  void setBusyTimeout(int ms);
  // Whether a transaction begun with BEGIN is open.
  bool inTransaction() const;

  // Runs one statement with its parameters bound in order (?1, ?2, ...).
  template <class... Params>
  DbResult<void> exec(std::string_view sql, const Params&... params) {
    return execValues(sql, {toDbValue(params)...});
  }
  // Runs one statement and returns its rows.
  template <class... Params>
  DbResult<DbRows> query(std::string_view sql, const Params&... params) {
    return queryValues(sql, {toDbValue(params)...});
  }
  DbResult<void> execValues(std::string_view sql, const std::vector<DbValue>& params);
  DbResult<DbRows> queryValues(std::string_view sql, const std::vector<DbValue>& params);

  // Copies every table of this connection into target, replacing what target held. Used to
  // carry on in memory when the file can no longer be written.
  DbResult<void> copyInto(Database& target);

  std::int64_t lastInsertId() const;

 private:
  explicit Database(sqlite3* db) : db_(db) {}
  DbResult<void> run(std::string_view sql, const std::vector<DbValue>& params, DbRows* rows);
  void close();
  // The failure SQLite reports for this connection, under `text` (its own message when empty).
  DbError sqliteError(std::string text = {}) const;

  sqlite3* db_ = nullptr;
};

// Opens the file and runs `schema` in order (statements that make its tables when absent; a
// pragma among them may answer rows). Fails with the first failure.
DbResult<Database> openWithSchema(const std::filesystem::path& file, const std::vector<std::string>& schema);

}  // namespace eng
