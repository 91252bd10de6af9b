/*
 * Wraps one SQLite connection and turns its result codes into DbResult values. exec and query both
 * end in run(), which prepares a statement, checks it, binds the parameters, steps it to the end
 * and collects rows if asked to. A Database owns its handle alone: moving passes the handle on and
 * leaves the source closed, and statements on a closed one fail with an error. Error codes are cut
 * down to SQLite's primary codes, which the DbError predicates compare against.
 */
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
  // Finalizing a null statement does nothing, so this also holds when preparing failed.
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
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the value need not outlive the call.
    // Passing the size keeps zero bytes inside the text.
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
      // The text is fetched before its size, because fetching may convert the value and so change
      // the byte count. SQLite may return a null pointer, which std::string must not be given.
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

// Checks what follows the first statement, up to `end` or a zero byte. A comment after the
// semicolon counts as more text, so "SELECT 1; -- x" is refused by run().
bool onlySpaceOrSemicolons(const char* text, const char* end) {
  for (; text < end && *text != '\0'; ++text) {
    if (!std::isspace(static_cast<unsigned char>(*text)) && *text != ';') return false;
  }
  return true;
}

}  // namespace

DbResult<Database> Database::open(const std::filesystem::path& file) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.string().c_str(), &db, flags, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. It carries the message, which is
    // copied here before the handle is closed; it is null only when there was no memory for one.
    // The mask keeps the primary code: 266 (a read error) becomes 10, SQLITE_IOERR.
    DbError why{db ? sqlite3_errmsg(db) : "", db ? (sqlite3_errcode(db) & 0xff) : SQLITE_CANTOPEN};
    if (why.text.empty()) why.text = "cannot open database";
    sqlite3_close_v2(db);
    return DbResult<Database>::failure(std::move(why));
  }
  // Another connection to the same file (a second store, a test) may briefly hold the lock.
  sqlite3_busy_timeout(db, 2000);
  return DbResult<Database>::success(Database(db));
}

Database Database::inMemory() { return open(":memory:").valueOr(Database()); }

Database::~Database() { close(); }

Database Database::fromImage(const std::string& bytes) {
  Database db = inMemory();
  // The buffer has to come from SQLite's allocator, since FREEONCLOSE lets SQLite free it and
  // RESIZEABLE lets SQLite reallocate it as the database grows. For no bytes the result is null,
  // which is not treated as a failure.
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

// SQLite turns autocommit off at BEGIN and on again at COMMIT or ROLLBACK.
bool Database::inTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

// The source is left null, so its destructor does not close the handle a second time.
Database::Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    close();
    db_ = std::exchange(other.db_, nullptr);
  }
  return *this;
}

void Database::close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

DbResult<void> Database::execValues(std::string_view sql, const std::vector<DbValue>& params) {
  return run(sql, params, nullptr);
}

DbResult<DbRows> Database::queryValues(std::string_view sql, const std::vector<DbValue>& params) {
  DbRows rows;
  DbResult<void> done = run(sql, params, &rows);
  if (!done.ok()) return DbResult<DbRows>::failure(done.error());
  return DbResult<DbRows>::success(std::move(rows));
}

std::int64_t Database::lastInsertId() const {
  return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

// SQLite keeps only the state of the latest call on a connection, so call this right after the
// failure, before anything else uses the connection.
DbError Database::sqliteError(std::string text) const {
  DbError why{std::move(text), db_ ? (sqlite3_errcode(db_) & 0xff) : 0};
  if (why.text.empty() && db_) why.text = sqlite3_errmsg(db_);
  if (why.text.empty()) why.text = "unknown database error";
  return why;
}

bool DbError::isDamage() const { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

bool DbError::isAccess() const {
  switch (code) {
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

bool DbError::isLock() const { return code == SQLITE_BUSY || code == SQLITE_LOCKED; }

// SQLITE_FULL and SQLITE_CORRUPT give true. SQLITE_BUSY gives false although isAccess() accepts
// it, and so does an ordinary SQL error.
bool DbError::isTheFile() const {
  // A lock held elsewhere or a lack of memory passes; the file itself is not at fault.
  const bool passing = code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_NOMEM;
  return !passing && (isAccess() || isDamage());
}

DbResult<void> Database::copyInto(Database& target) {
  if (!db_ || !target.db_) return DbResult<void>::failure({"database is not open"});
  sqlite3_backup* backup = sqlite3_backup_init(target.db_, "main", db_, "main");
  if (!backup) return DbResult<void>::failure(target.sqliteError());
  // -1 copies all pages in a single step. The finish call must follow whatever the step returned,
  // because it releases the backup object.
  const int step = sqlite3_backup_step(backup, -1);
  const int finish = sqlite3_backup_finish(backup);
  if (step != SQLITE_DONE || finish != SQLITE_OK)
    return DbResult<void>::failure(sqliteError(sqlite3_errstr(step != SQLITE_DONE ? step : finish)));
  return DbResult<void>::success();
}

DbResult<void> Database::run(std::string_view sql, const std::vector<DbValue>& params, DbRows* rows) {
  using Done = DbResult<void>;
  if (!db_) return Done::failure({"database is not open"});
  Statement stmt;
  const char* tail = nullptr;
  // The length is passed because a string_view need not end in a zero byte. `tail` is set to the
  // first byte after the first statement.
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), stmt.out(), &tail) != SQLITE_OK) {
    return Done::failure(sqliteError());
  }
  // Text holding only spaces or comments prepares without an error but yields no statement.
  if (!stmt.get()) return Done::failure({"empty statement"});
  // One statement per call: parameters bind to the first only, so a second one is refused
  // rather than run without them.
  if (!onlySpaceOrSemicolons(tail, sql.data() + sql.size())) return Done::failure({"more than one statement"});
  // SQLite would read an unbound parameter as NULL without complaint, so a wrong count is refused.
  // The count is the highest parameter number: a statement using only ?3 expects three.
  if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt.get())) {
    return Done::failure({"statement expects " + std::to_string(sqlite3_bind_parameter_count(stmt.get())) +
                          " parameters, got " + std::to_string(params.size())});
  }
  for (std::size_t i = 0; i < params.size(); ++i) {
    // SQLite numbers parameters from 1, the vector from 0.
    if (bindValue(stmt.get(), static_cast<int>(i + 1), params[i]) != SQLITE_OK) return Done::failure(sqliteError());
  }
  // Steps to the end even when `rows` is null, so a statement that answers rows still runs fully
  // under exec. If a later step fails, rows may already be filled in part; queryValues then drops
  // them.
  for (;;) {
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) return Done::failure(sqliteError());
    if (rows) {
      const int columns = sqlite3_column_count(stmt.get());
      DbRow row;
      row.reserve(static_cast<std::size_t>(columns));
      for (int c = 0; c < columns; ++c) row.push_back(columnValue(stmt.get(), c));
      rows->push_back(std::move(row));
    }
  }
  return Done::success();
}

DbResult<Database> openWithSchema(const std::filesystem::path& file, const std::vector<std::string>& schema) {
  DbResult<Database> opened = Database::open(file);
  if (!opened.ok()) return opened;
  for (const std::string& sql : schema) {
    // Returning here destroys `opened`, which closes the connection. Statements that already ran
    // are not undone by this function.
    if (DbResult<DbRows> done = opened.value().query(sql); !done.ok()) return DbResult<Database>::failure(done.error());
  }
  return opened;
}

}  // namespace eng
