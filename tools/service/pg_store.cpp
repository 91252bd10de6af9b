#include "tools/service/pg_store.h"

#include <libpq-fe.h>

#include <ctime>
#include <memory>

namespace service {
namespace {

const char* const schema =
    "CREATE TABLE IF NOT EXISTS players (id BIGSERIAL PRIMARY KEY, name TEXT NOT NULL,"
    " device_id TEXT NOT NULL, app TEXT NOT NULL, country TEXT NOT NULL DEFAULT '',"
    " system INTEGER NOT NULL DEFAULT 0, push_token TEXT NOT NULL DEFAULT '',"
    " replaced_by BIGINT NOT NULL DEFAULT 0, created_at BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS notifications (player_id BIGINT NOT NULL, position INTEGER NOT NULL,"
    " kind INTEGER NOT NULL, delay_s BIGINT NOT NULL, due_at BIGINT NOT NULL,"
    " PRIMARY KEY (player_id, position));"
    "CREATE TABLE IF NOT EXISTS installs (id BIGSERIAL PRIMARY KEY, game TEXT NOT NULL,"
    " platform INTEGER NOT NULL, did TEXT NOT NULL, adid TEXT NOT NULL, name TEXT NOT NULL,"
    " country TEXT NOT NULL, referrer TEXT NOT NULL DEFAULT '', created_at BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS cards (gcid TEXT NOT NULL, card BIGINT NOT NULL,"
    " count BIGINT NOT NULL, PRIMARY KEY (gcid, card));";

// Any fixed number: instances that start together create the tables one after another.
constexpr const char* schemaLock = "7401";

std::string now() { return std::to_string(std::time(nullptr)); }
std::string num(std::int64_t v) { return std::to_string(v); }

// A PostgreSQL array literal of integers, bound as one parameter.
template <class Range, class Pick>
std::string intArray(const Range& range, Pick pick) {
  std::string text = "{";
  for (const auto& item : range) {
    if (text.size() > 1) text += ',';
    text += std::to_string(pick(item));
  }
  return text + "}";
}

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// libpq's message, first line only: the rest points into the statement, for one log line.
std::string errorOf(pg_conn* conn) {
  std::string message = PQerrorMessage(conn);
  return "postgresql: " + message.substr(0, message.find('\n'));
}

}  // namespace

class PgStore::Lease {
 public:
  explicit Lease(PgStore& store) : store_(store), conn_(store.acquire()) {}
  ~Lease() { store_.release(conn_); }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;

  // Runs one statement with its values bound as text parameters; throws on failure.
  Result run(const char* sql, const std::vector<std::string>& params = {}) {
    std::vector<const char*> values;
    for (const std::string& p : params) values.push_back(p.c_str());
    Result r(PQexecParams(conn_, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                          nullptr, 0),
             &PQclear);
    ExecStatusType status = PQresultStatus(r.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      throw StoreError(errorOf(conn_));
    }
    return r;
  }
  // Runs several statements without parameters (the schema).
  void script(const char* sql) {
    Result r(PQexec(conn_, sql), &PQclear);
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
      throw StoreError(errorOf(conn_));
    }
  }
  // Runs body between BEGIN and COMMIT, rolling back when it throws.
  template <class Body>
  auto transaction(Body body) {
    run("BEGIN");
    try {
      auto result = body();
      run("COMMIT");
      return result;
    } catch (...) {
      PQclear(PQexec(conn_, "ROLLBACK"));
      throw;
    }
  }

 private:
  PgStore& store_;
  pg_conn* conn_;
};

namespace {
std::string text(const Result& r, int row, int col) { return PQgetvalue(r.get(), row, col); }
std::int64_t integer(const Result& r, int row, int col) {
  return std::stoll(PQgetvalue(r.get(), row, col));
}
}  // namespace

PgStore::PgStore(std::string conninfo, int maxConnections)
    : conninfo_(std::move(conninfo)), maxConnections_(maxConnections < 1 ? 1 : maxConnections) {
  release(connect());
  ++open_;
  try {
    Lease lease(*this);
    lease.run("SELECT pg_advisory_lock($1)", {schemaLock});
    try {
      lease.script(schema);
    } catch (...) {
      lease.run("SELECT pg_advisory_unlock($1)", {schemaLock});
      throw;
    }
    lease.run("SELECT pg_advisory_unlock($1)", {schemaLock});
  } catch (...) {
    for (pg_conn* c : idle_) PQfinish(c);  // no destructor runs for a store never made
    throw;
  }
}

PgStore::~PgStore() {
  for (pg_conn* c : idle_) PQfinish(c);
}

pg_conn* PgStore::connect() {
  pg_conn* c = PQconnectdb(conninfo_.c_str());
  if (PQstatus(c) != CONNECTION_OK) {
    std::string why = PQerrorMessage(c);
    PQfinish(c);
    throw StoreError("cannot connect to PostgreSQL: " + why);
  }
  PQclear(PQexec(c, "SET client_min_messages = warning"));
  return c;
}

pg_conn* PgStore::acquire() {
  std::unique_lock lock(mutex_);
  freed_.wait(lock, [this] { return !idle_.empty() || open_ < maxConnections_; });
  if (!idle_.empty()) {
    pg_conn* c = idle_.back();
    idle_.pop_back();
    if (PQstatus(c) == CONNECTION_BAD) PQreset(c);  // the server restarted: try once more
    return c;
  }
  ++open_;
  lock.unlock();
  try {
    return connect();
  } catch (...) {
    std::lock_guard again(mutex_);
    --open_;
    freed_.notify_one();
    throw;
  }
}

void PgStore::release(pg_conn* conn) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(conn);
  }
  freed_.notify_one();
}

std::int64_t PgStore::addPlayer(const NewPlayer& p) {
  Lease lease(*this);
  Result r = lease.run("INSERT INTO players (name, device_id, app, created_at) VALUES ($1, $2, $3, $4)"
                       " RETURNING id",
                       {p.name, p.deviceId, p.app, now()});
  return integer(r, 0, 0);
}

std::vector<PlayerRecord> PgStore::readPlayers(Lease& lease, const std::string& where,
                                               const std::vector<std::string>& params) {
  std::string sql =
      "SELECT id, name, device_id, app, country, system, push_token, replaced_by FROM players " + where;
  Result r = lease.run(sql.c_str(), params);
  std::vector<PlayerRecord> list;
  for (int i = 0; i < PQntuples(r.get()); ++i) {
    PlayerRecord p{.id = integer(r, i, 0), .name = text(r, i, 1), .deviceId = text(r, i, 2),
                   .app = text(r, i, 3), .country = text(r, i, 4), .system = static_cast<int>(integer(r, i, 5)),
                   .pushToken = text(r, i, 6), .replacedBy = integer(r, i, 7)};
    Result n = lease.run("SELECT kind, delay_s FROM notifications WHERE player_id = $1 ORDER BY position",
                         {num(p.id)});
    for (int k = 0; k < PQntuples(n.get()); ++k) {
      p.plan.push_back({static_cast<int>(integer(n, k, 0)), integer(n, k, 1)});
    }
    list.push_back(std::move(p));
  }
  return list;
}

std::optional<PlayerRecord> PgStore::player(std::int64_t id) {
  Lease lease(*this);
  auto found = readPlayers(lease, "WHERE id = $1", {num(id)});
  if (found.empty()) return std::nullopt;
  return found.front();
}

std::optional<std::int64_t> PgStore::replacementOf(std::int64_t id) {
  Result r = Lease(*this).run("SELECT replaced_by FROM players WHERE id = $1", {num(id)});
  if (PQntuples(r.get()) == 0) return std::nullopt;
  return integer(r, 0, 0);
}

std::vector<PlayerRecord> PgStore::players() {
  Lease lease(*this);
  return readPlayers(lease, "ORDER BY id", {});
}

void PgStore::setPlayerInfo(std::int64_t id, const std::string& country, int system) {
  Lease(*this).run("UPDATE players SET country = $1, system = $2 WHERE id = $3",
                   {country, num(system), num(id)});
}

void PgStore::setPushToken(std::int64_t id, const std::string& token) {
  Lease(*this).run("UPDATE players SET push_token = $1 WHERE id = $2", {token, num(id)});
}

void PgStore::setNotificationPlan(std::int64_t id, const std::vector<PlannedNotification>& plan) {
  Lease lease(*this);
  lease.transaction([&] {
    // the player's row lock orders two instances replacing one plan
    lease.run("SELECT id FROM players WHERE id = $1 FOR UPDATE", {num(id)});
    lease.run("DELETE FROM notifications WHERE player_id = $1", {num(id)});
    lease.run("INSERT INTO notifications (player_id, position, kind, delay_s, due_at)"
              " SELECT $1, u.position - 1, u.kind, u.delay_s, $4 + u.delay_s"
              " FROM unnest($2::int[], $3::bigint[]) WITH ORDINALITY AS u(kind, delay_s, position)",
              {num(id), intArray(plan, [](const PlannedNotification& n) { return n.kind; }),
               intArray(plan, [](const PlannedNotification& n) { return n.delaySeconds; }), now()});
    return 0;
  });
}

void PgStore::setReplacement(std::int64_t id, std::int64_t replacedBy) {
  Lease(*this).run("UPDATE players SET replaced_by = $1 WHERE id = $2", {num(replacedBy), num(id)});
}

std::int64_t PgStore::addInstall(const NewInstall& i) {
  Lease lease(*this);
  Result r = lease.run("INSERT INTO installs (game, platform, did, adid, name, country, created_at)"
                       " VALUES ($1, $2, $3, $4, $5, $6, $7) RETURNING id",
                       {i.game, num(i.platform), i.did, i.adid, i.name, i.country, now()});
  return integer(r, 0, 0);
}

std::vector<InstallRecord> PgStore::installs() {
  Lease lease(*this);
  Result r = lease.run("SELECT id, game, platform, did, adid, name, country, referrer FROM installs ORDER BY id");
  std::vector<InstallRecord> list;
  for (int i = 0; i < PQntuples(r.get()); ++i) {
    list.push_back({integer(r, i, 0),
                    {text(r, i, 1), static_cast<int>(integer(r, i, 2)), text(r, i, 3), text(r, i, 4),
                     text(r, i, 5), text(r, i, 6)},
                    text(r, i, 7)});
  }
  return list;
}

ReferrerOutcome PgStore::setReferrer(std::int64_t installId, const std::string& referrer) {
  Lease lease(*this);
  Result r = lease.run("UPDATE installs SET referrer = $1 WHERE id = $2 AND referrer = '' RETURNING id",
                       {referrer, num(installId)});
  if (PQntuples(r.get()) > 0) return ReferrerOutcome::stored;
  Result known = lease.run("SELECT id FROM installs WHERE id = $1", {num(installId)});
  return PQntuples(known.get()) > 0 ? ReferrerOutcome::alreadyStored : ReferrerOutcome::noSuchInstall;
}

namespace {
CardCounts readCards(PgStore::Lease& lease, const std::string& gcid) {
  Result r = lease.run("SELECT card, count FROM cards WHERE gcid = $1", {gcid});
  CardCounts cards;
  for (int i = 0; i < PQntuples(r.get()); ++i) cards[integer(r, i, 0)] = integer(r, i, 1);
  return cards;
}
}  // namespace

CardCounts PgStore::mergeCollection(const std::string& gcid, const CardCounts& sent) {
  // One statement, so one round trip and atomic on its own. Its snapshot does not show its own
  // writes: the rows it raised or added come from RETURNING, the others from the table. The
  // rows go in key order, so two merges of one collection lock them in the same order.
  Result r = Lease(*this).run(
      "WITH up AS (INSERT INTO cards (gcid, card, count) SELECT $1, u.card, u.count"
      " FROM unnest($2::bigint[], $3::bigint[]) AS u(card, count)"
      " ON CONFLICT (gcid, card) DO UPDATE SET count = GREATEST(cards.count, EXCLUDED.count)"
      " RETURNING card, count)"
      " SELECT card, count FROM up UNION ALL"
      " SELECT card, count FROM cards WHERE gcid = $1 AND card NOT IN (SELECT card FROM up)",
      {gcid, intArray(sent, [](const auto& kv) { return kv.first; }),
       intArray(sent, [](const auto& kv) { return kv.second; })});
  CardCounts cards;
  for (int i = 0; i < PQntuples(r.get()); ++i) cards[integer(r, i, 0)] = integer(r, i, 1);
  return cards;
}

CardCounts PgStore::collection(const std::string& gcid) {
  Lease lease(*this);
  return readCards(lease, gcid);
}

std::vector<std::string> PgStore::collectionOwners() {
  Result r = Lease(*this).run("SELECT DISTINCT gcid FROM cards ORDER BY gcid");
  std::vector<std::string> owners;
  for (int i = 0; i < PQntuples(r.get()); ++i) owners.push_back(text(r, i, 0));
  return owners;
}

}  // namespace service
