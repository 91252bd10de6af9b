#include "engine/data/database.h"

#include <sqlite3.h>

#include <cctype>
#include <cstring>
#include <utility>

namespace eng {
namespace {

// Owns a prepared statement for the length of one call.
class Statement {
 public:
  Statement() = default;
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt** out() { return &stmt_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

int bindValue(sqlite3_stmt* stmt, int index, const DbValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return sqlite3_bind_int64(stmt, index, *i);
  if (const auto* d = std::get_if<double>(&value)) return sqlite3_bind_double(stmt, index, *d);
  if (const auto* s = std::get_if<std::string>(&value)) {
    return sqlite3_bind_text64(stmt, index, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  return sqlite3_bind_null(stmt, index);
}

DbValue columnValue(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt, column);
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    }
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
      return std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    }
    default:
      return std::monostate{};
  }
}

bool onlySpaceOrSemicolons(const char* text, const char* end) {
  for (; text < end && *text != '\0'; ++text) {
    if (!std::isspace(static_cast<unsigned char>(*text)) && *text != ';') return false;
  }
  return true;
}

}  // namespace

Database::Database(const std::filesystem::path& file) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (sqlite3_open_v2(file.string().c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    lastErrorCode_ = db_ ? (sqlite3_errcode(db_) & 0xff) : SQLITE_CANTOPEN;
    lastError_ = db_ ? sqlite3_errmsg(db_) : "cannot open database";
    if (lastError_.empty()) lastError_ = "cannot open database";
    close();
    return;
  }
  // Another connection to the same file (a second store, a test) may briefly hold the lock.
  sqlite3_busy_timeout(db_, 2000);
}

Database::~Database() { close(); }

Database Database::fromImage(const std::string& bytes) {
  Database db(":memory:");
  auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
  if (!db.db_ || (!buffer && !bytes.empty())) {
    sqlite3_free(buffer);
    return Database();
  }
  if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
  // SQLite owns the buffer from here on, whether the call succeeds or not.
  const int rc = sqlite3_deserialize(db.db_, "main", buffer, static_cast<sqlite3_int64>(bytes.size()),
                                     static_cast<sqlite3_int64>(bytes.size()),
                                     SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
  if (rc != SQLITE_OK) return Database();
  return db;
}

void Database::setBusyTimeout(int ms) {
  if (db_) sqlite3_busy_timeout(db_, ms);
}

bool Database::inTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

Database::Database(Database&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      lastError_(std::move(other.lastError_)),
      lastErrorCode_(other.lastErrorCode_) {}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    close();
    db_ = std::exchange(other.db_, nullptr);
    lastError_ = std::move(other.lastError_);
    lastErrorCode_ = other.lastErrorCode_;
  }
  return *this;
}

void Database::close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool Database::execValues(std::string_view sql, const std::vector<DbValue>& params) {
  return run(sql, params, nullptr);
}

DbRows Database::queryValues(std::string_view sql, const std::vector<DbValue>& params) {
  DbRows rows;
  if (!run(sql, params, &rows)) rows.clear();
  return rows;
}

std::int64_t Database::lastInsertId() const {
  return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

bool Database::fail(std::string why) {
  lastErrorCode_ = db_ ? (sqlite3_errcode(db_) & 0xff) : 0;
  lastError_ = std::move(why);
  if (lastError_.empty()) lastError_ = "unknown database error";
  return false;
}

bool Database::lastFailureIsDamage() const {
  return lastErrorCode_ == SQLITE_NOTADB || lastErrorCode_ == SQLITE_CORRUPT;
}

bool Database::lastFailureIsAccess() const {
  switch (lastErrorCode_) {
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
      return true;
    default:
      return false;
  }
}

bool Database::lastFailureIsLock() const { return lastErrorCode_ == SQLITE_BUSY || lastErrorCode_ == SQLITE_LOCKED; }

bool Database::lastFailureIsTheFile() const {
  // A lock held elsewhere or a lack of memory passes; the file itself is not at fault.
  const bool passing = lastErrorCode_ == SQLITE_BUSY || lastErrorCode_ == SQLITE_LOCKED || lastErrorCode_ == SQLITE_NOMEM;
  return !passing && (lastFailureIsAccess() || lastFailureIsDamage());
}

bool Database::copyInto(Database& target) {
  if (!db_ || !target.db_) return fail("database is not open");
  sqlite3_backup* backup = sqlite3_backup_init(target.db_, "main", db_, "main");
  if (!backup) return fail(sqlite3_errmsg(target.db_));
  const int step = sqlite3_backup_step(backup, -1);
  const int finish = sqlite3_backup_finish(backup);
  if (step != SQLITE_DONE || finish != SQLITE_OK) return fail(sqlite3_errstr(step != SQLITE_DONE ? step : finish));
  lastError_.clear();
  lastErrorCode_ = 0;
  return true;
}

bool Database::run(std::string_view sql, const std::vector<DbValue>& params, DbRows* rows) {
  if (!db_) {
    lastErrorCode_ = 0;
    lastError_ = "database is not open";
    return false;
  }
  Statement stmt;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), stmt.out(), &tail) != SQLITE_OK) {
    return fail(sqlite3_errmsg(db_));
  }
  if (!stmt.get()) {
    lastErrorCode_ = 0;
    lastError_ = "empty statement";
    return false;
  }
  // One statement per call: parameters bind to the first only, so a second one is refused
  // rather than run without them.
  if (!onlySpaceOrSemicolons(tail, sql.data() + sql.size())) {
    lastErrorCode_ = 0;
    lastError_ = "more than one statement";
    return false;
  }
  if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt.get())) {
    lastErrorCode_ = 0;
    lastError_ = "statement expects " + std::to_string(sqlite3_bind_parameter_count(stmt.get())) +
                 " parameters, got " + std::to_string(params.size());
    return false;
  }
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (bindValue(stmt.get(), static_cast<int>(i + 1), params[i]) != SQLITE_OK) return fail(sqlite3_errmsg(db_));
  }
  for (;;) {
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) return fail(sqlite3_errmsg(db_));
    if (rows) {
      const int columns = sqlite3_column_count(stmt.get());
      DbRow row;
      row.reserve(static_cast<std::size_t>(columns));
      for (int c = 0; c < columns; ++c) row.push_back(columnValue(stmt.get(), c));
      rows->push_back(std::move(row));
    }
  }
  lastError_.clear();
  lastErrorCode_ = 0;
  return true;
}

}  // namespace eng
