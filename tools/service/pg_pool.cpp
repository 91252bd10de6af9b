/*
 * Lends PostgreSQL connections to request threads and runs SQL on them through libpq. A lease
 * takes a connection with acquire() and returns it with release(); in between, its run calls send
 * text parameters and turn a failed result into StoreError. The mutex guards the idle list and the
 * open count, and is not held while SQL runs.
 */
#include "tools/service/pg_pool.h"

#include <libpq-fe.h>

namespace service {
namespace {

// libpq's message, first line only: the rest points into the statement, for one log line.
std::string errorOf(pg_conn* conn) {
  std::string message = PQerrorMessage(conn);
  return "postgresql: " + message.substr(0, message.find('\n'));
}

// The pointers borrow from params, which must stay alive and unchanged until libpq has sent them.
std::vector<const char*> valuesOf(const std::vector<std::string>& params) {
  std::vector<const char*> values;
  for (const std::string& p : params) values.push_back(p.c_str());
  return values;
}

}  // namespace

std::string pgText(const PgResult& r, int row, int col) { return PQgetvalue(r.get(), row, col); }
std::int64_t pgInteger(const PgResult& r, int row, int col) { return std::stoll(PQgetvalue(r.get(), row, col)); }

void PgClear::operator()(pg_result* result) const { PQclear(result); }

PgResult PgPool::Lease::checked(PGresult* result) {
  // Owned before the status check, so the throw below frees the result too.
  PgResult r(result);
  ExecStatusType status = PQresultStatus(r.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw StoreError(errorOf(conn_.conn));
  return r;
}

PgResult PgPool::Lease::run(const char* sql, const std::vector<std::string>& params) {
  std::vector<const char*> values = valuesOf(params);
  return checked(PQexecParams(conn_.conn, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                              nullptr, 0));
}

PgResult PgPool::Lease::run(const PgStatement& statement, const std::vector<std::string>& params) {
  if (!conn_.prepared.contains(statement.name)) {
    checked(PQprepare(conn_.conn, statement.name, statement.sql, 0, nullptr));
    // Noted only after checked() passes, so a failed prepare is tried again next time.
    conn_.prepared.insert(statement.name);
  }
  std::vector<const char*> values = valuesOf(params);
  return checked(PQexecPrepared(conn_.conn, statement.name, static_cast<int>(values.size()), values.data(),
                                nullptr, nullptr, 0));
}

// The result is dropped unchecked, so the exception that caused the rollback is the one the caller
// sees.
void PgPool::Lease::rollback() { PgResult(PQexec(conn_.conn, "ROLLBACK")); }

void PgPool::Lease::script(const char* sql) {
  PgResult r(PQexec(conn_.conn, sql));
  if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) throw StoreError(errorOf(conn_.conn));
}

PgPool::PgPool(std::string conninfo, int maxConnections)
    : conninfo_(std::move(conninfo)), maxConnections_(maxConnections < 1 ? 1 : maxConnections) {
  idle_.push_back(connect());
  open_ = 1;
}

PgPool::~PgPool() {
  for (Connection& c : idle_) PQfinish(c.conn);
}

PgPool::Connection PgPool::connect() {
  pg_conn* c = PQconnectdb(conninfo_.c_str());
  if (PQstatus(c) != CONNECTION_OK) {
    // Copied first, because PQfinish frees the message with the connection.
    std::string why = PQerrorMessage(c);
    PQfinish(c);
    throw StoreError("cannot connect to PostgreSQL: " + why);
  }
  PQclear(PQexec(c, "SET client_min_messages = warning"));
  return {c, {}};
}

PgPool::Connection PgPool::acquire() {
  std::unique_lock lock(mutex_);
  freed_.wait(lock, [this] { return !idle_.empty() || open_ < maxConnections_; });
  if (!idle_.empty()) {
    Connection c = std::move(idle_.back());
    idle_.pop_back();
    if (PQstatus(c.conn) == CONNECTION_BAD) {  // the server restarted: try once more, as a new session
      PQreset(c.conn);
      // Prepared statements belong to a session, so the new one must prepare them again.
      c.prepared.clear();
    }
    return c;
  }
  // Counted before unlocking: with a limit of 40 and 39 open, a second thread waits instead of
  // opening a 41st.
  ++open_;
  lock.unlock();
  try {
    return connect();
  } catch (...) {
    std::lock_guard again(mutex_);
    // Gives the slot back and wakes a waiter, which may then try to connect itself.
    --open_;
    freed_.notify_one();
    throw;
  }
}

void PgPool::release(Connection conn) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(conn));
  }
  freed_.notify_one();
}

}  // namespace service
