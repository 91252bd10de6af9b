#pragma once
// A thin SQLite connection. Every value reaches the statement as a bound parameter, never as
// part of the SQL text. Failures never throw: a statement reports false (or no rows) and the
// connection keeps the error text, so callers that ignore outcomes simply carry on.
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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

class Database {
 public:
  // A closed connection: every statement fails.
  Database() = default;
  // Opens the file for reading and writing, creating it when absent. A file that cannot be
  // opened leaves the connection closed, with the reason in lastError().
  explicit Database(const std::filesystem::path& file);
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

  // Runs one statement with its parameters bound in order (?1, ?2, ...); true on success.
  template <class... Params>
  bool exec(std::string_view sql, const Params&... params) {
    return execValues(sql, {toDbValue(params)...});
  }
  // Runs one statement and returns its rows; no rows when it fails.
  template <class... Params>
  DbRows query(std::string_view sql, const Params&... params) {
    return queryValues(sql, {toDbValue(params)...});
  }
  bool execValues(std::string_view sql, const std::vector<DbValue>& params);
  DbRows queryValues(std::string_view sql, const std::vector<DbValue>& params);

  // Whether the last statement succeeded, and why not when it did not ("" after a success).
  bool ok() const { return lastError_.empty(); }
  const std::string& lastError() const { return lastError_; }
  // SQLite's primary result code of the last failure (SQLITE_NOTADB, SQLITE_FULL, ...); 0 after
  // a success, and for failures of this class's own (a closed connection, a parameter count).
  int lastErrorCode() const { return lastErrorCode_; }
  // Whether the last failure came from the file rather than the statement: it cannot be read or
  // written, the disk is full, or it is damaged or not a database at all.
  bool lastFailureIsTheFile() const;
  // Whether the last failure says the file is damaged or not a database.
  bool lastFailureIsDamage() const;
  // Whether the last failure was one of reaching the file (no permission, no room, an I/O
  // error, a lock, no memory) rather than of what the file holds.
  bool lastFailureIsAccess() const;
  // Whether the last failure was a lock another connection holds (SQLITE_BUSY, SQLITE_LOCKED).
  bool lastFailureIsLock() const;

  // Copies every table of this connection into target, replacing what target held; true on
  // success. Used to carry on in memory when the file can no longer be written.
  bool copyInto(Database& target);

  std::int64_t lastInsertId() const;

 private:
  bool run(std::string_view sql, const std::vector<DbValue>& params, DbRows* rows);
  void close();

  bool fail(std::string why);

  sqlite3* db_ = nullptr;
  std::string lastError_;
  int lastErrorCode_ = 0;
};

}  // namespace eng
