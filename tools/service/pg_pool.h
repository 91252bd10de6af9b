#pragma once
// A pool of PostgreSQL connections for the request threads, each connection with the statements
// it has prepared: a statement is parsed and planned once a connection, then only executed.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "tools/service/service_store.h"

struct pg_conn;
struct pg_result;

namespace service {

struct PgClear {
  void operator()(pg_result* result) const;
};
using PgResult = std::unique_ptr<pg_result, PgClear>;

// A statement run often: prepared under its name on each connection the first time it runs there.
struct PgStatement {
  const char* name;
  const char* sql;
};

class PgPool {
  struct Connection {
    pg_conn* conn = nullptr;
    std::set<std::string> prepared;
  };

 public:
  // Connects once, so an unreachable database fails here with libpq's reason; then opens up to
  // maxConnections as requests need them.
  PgPool(std::string conninfo, int maxConnections);
  ~PgPool();
  PgPool(const PgPool&) = delete;
  PgPool& operator=(const PgPool&) = delete;

  // One connection of the pool, given back when the lease ends.
  class Lease {
   public:
    explicit Lease(PgPool& pool) : pool_(pool), conn_(pool.acquire()) {}
    ~Lease() { pool_.release(std::move(conn_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    // Runs one statement with its values bound as text parameters; throws StoreError on failure.
    PgResult run(const char* sql, const std::vector<std::string>& params = {});
    PgResult run(const PgStatement& statement, const std::vector<std::string>& params);
    // Runs several statements without parameters (the schema).
    void script(const char* sql);
    // Runs body between BEGIN and COMMIT, rolling back when it throws.
    template <class Body>
    auto transaction(Body body) {
      run("BEGIN");
      try {
        auto result = body();
        run("COMMIT");
        return result;
      } catch (...) {
        rollback();
        throw;
      }
    }

   private:
    PgResult checked(pg_result* result);
    void rollback();

    PgPool& pool_;
    Connection conn_;
  };

 private:
  Connection connect();
  Connection acquire();
  void release(Connection conn);

  std::string conninfo_;
  int maxConnections_;
  int open_ = 0;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<Connection> idle_;
};

// Reading a result's fields.
std::string pgText(const PgResult& r, int row, int col);
std::int64_t pgInteger(const PgResult& r, int row, int col);

}  // namespace service
