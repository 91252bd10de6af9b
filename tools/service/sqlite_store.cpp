/*
 * Keeps players, installs and card collections in one SQLite file, split between one writing
 * connection and a pool of reading ones. Every write, and the reads that list whole tables, go
 * through db_ under mutex_; the lookups of one player or one collection borrow a reader and see
 * the last commit. New players and collection merges first pass through a batcher, whose thread
 * runs them many to a transaction. A further thread moves the write-ahead log into the file. SQL
 * failures come out as StoreError, and a failed transaction is rolled back before the error goes
 * on.
 */
#include "tools/service/sqlite_store.h"

#include <chrono>
#include <ctime>

#include <nlohmann/json.hpp>

namespace service {
namespace {

const char* const schema[] = {
    "PRAGMA journal_mode=WAL",
    "PRAGMA synchronous=NORMAL",
    "PRAGMA wal_autocheckpoint=0",  // the checkpoint thread does it
    "CREATE TABLE IF NOT EXISTS players (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,"
    " device_id TEXT NOT NULL, app TEXT NOT NULL, country TEXT NOT NULL DEFAULT '',"
    " system INTEGER NOT NULL DEFAULT 0, push_token TEXT NOT NULL DEFAULT '',"
    " replaced_by INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS notifications (player_id INTEGER NOT NULL, position INTEGER NOT NULL,"
    " kind INTEGER NOT NULL, delay_s INTEGER NOT NULL, due_at INTEGER NOT NULL,"
    " PRIMARY KEY (player_id, position))",
    "CREATE TABLE IF NOT EXISTS installs (id INTEGER PRIMARY KEY AUTOINCREMENT, game TEXT NOT NULL,"
    " platform INTEGER NOT NULL, did TEXT NOT NULL, adid TEXT NOT NULL, name TEXT NOT NULL,"
    " country TEXT NOT NULL, referrer TEXT NOT NULL DEFAULT '', created_at INTEGER NOT NULL)",
    // rows kept in their key's tree alone (a file made before keeps its rowid table; both read alike)
    "CREATE TABLE IF NOT EXISTS cards (gcid TEXT NOT NULL, card INTEGER NOT NULL,"
    " count INTEGER NOT NULL, PRIMARY KEY (gcid, card)) WITHOUT ROWID",
};

std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }
// NULL or a value of another type reads as 0, without an error.
std::int64_t asInt(const eng::DbValue& v) {
  const auto* i = std::get_if<std::int64_t>(&v);
  return i ? *i : 0;
}
std::string asText(const eng::DbValue& v) {
  const auto* s = std::get_if<std::string>(&v);
  return s ? *s : "";
}

}  // namespace

eng::Database openSqliteStore(const std::filesystem::path& file, const std::vector<std::string>& schema) {
  eng::DbResult<eng::Database> opened = eng::Database::open(file);
  if (!opened.ok()) throw StoreError("cannot open " + file.string() + ": " + opened.error().text);
  // The first failing statement ends the setup; what ran before it stays in the file, which the
  // next opening tolerates.
  for (const std::string& sql : schema) {
    // the journal pragma answers a row; the rest answer none
    if (const eng::DbResult<eng::DbRows> done = opened.value().query(sql); !done.ok())
      throw StoreError("cannot set up " + file.string() + ": " + done.error().text);
  }
  return std::move(opened).value();
}

// Takes no lock itself: the caller holds mutex_, since db_ is shared by the request threads and
// the batchers.
template <class... Params>
void SqliteStore::must(std::string_view sql, const Params&... params) {
  if (const eng::DbResult<void> done = db_.exec(sql, params...); !done.ok())
    throw StoreError("sqlite: " + done.error().text);
}

template <class... Params>
eng::DbRows SqliteStore::rowsOf(eng::Database& db, std::string_view sql, const Params&... params) {
  eng::DbResult<eng::DbRows> found = db.query(sql, params...);
  if (!found.ok()) throw StoreError("sqlite: " + found.error().text);
  return std::move(found).value();
}

// The pool has no fixed size: a connection is opened only when none is idle and is kept
// afterwards, so it grows to the largest number of reads that ever ran at once.
template <class Read>
auto SqliteStore::withReader(Read read) {
  std::unique_ptr<eng::Database> db;
  {
    // Held only to take a connection out; opening one and reading happen outside it, so readers do
    // not queue here.
    std::lock_guard lock(readersMutex_);
    if (!idleReaders_.empty()) {
      db = std::move(idleReaders_.back());
      idleReaders_.pop_back();
    }
  }
  if (!db) {
    eng::DbResult<eng::Database> opened = eng::Database::open(file_);
    if (!opened.ok()) throw StoreError("sqlite: cannot open " + file_.string() + ": " + opened.error().text);
    db = std::make_unique<eng::Database>(std::move(opened).value());
  }
  // Returns the connection also when read throws. Another thread may take it at once, so what read
  // returns must not refer to the connection.
  struct GiveBack {
    SqliteStore& store;
    std::unique_ptr<eng::Database>& db;
    ~GiveBack() {
      std::lock_guard lock(store.readersMutex_);
      store.idleReaders_.push_back(std::move(db));
    }
  } giveBack{*this, db};
  return read(*db);
}

// One writer: each batch takes the calls that came while the one before it ran (up to 64), on
// the batcher's own thread, so no request thread waits for the file's lock.
constexpr std::size_t writeBatch = 64;

// Members are built in the order the class declares them: the tables exist before a batcher can
// run a call, and on destruction the batchers go before db_, which their last calls still use. The
// checkpoint thread starts last, when all it touches is built.
SqliteStore::SqliteStore(const std::filesystem::path& file)
    : file_(file),
      db_(openSqliteStore(file, {std::begin(schema), std::end(schema)})),
      newPlayerCalls_(1, writeBatch, [this](const auto& players) { return addPlayers(players); }),
      mergeCalls_(1, writeBatch, [this](const auto& merges) { return mergeCollections(merges); }) {
  checkpointer_ = std::thread([this] { checkpointEvery(); });
}

SqliteStore::~SqliteStore() {
  {
    // Set under the mutex, so the thread cannot check stopping_, miss the wake-up and then sleep
    // on.
    std::lock_guard lock(checkpointMutex_);
    stopping_ = true;
  }
  checkpointWake_.notify_all();
  if (checkpointer_.joinable()) checkpointer_.join();
}

void SqliteStore::checkpointEvery() {
  eng::Database db = eng::Database::open(file_).valueOr(eng::Database());  // none: nothing is checkpointed
  std::unique_lock lock(checkpointMutex_);
  // A timeout gives false and runs one more checkpoint; true means the store is stopping, which
  // cuts the wait short.
  while (!checkpointWake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stopping_; })) {
    // Released during the checkpoint, so the destructor can set stopping_ meanwhile.
    lock.unlock();
    // passive: it never waits for a reader or the writer; what it cannot copy now waits for the next
    if (db.isOpen()) (void)db.query("PRAGMA wal_checkpoint(PASSIVE)");
    lock.lock();
  }
}

template <class Write>
void SqliteStore::inOneTransaction(std::size_t calls, Write write) {
  std::lock_guard lock(mutex_);
  // IMMEDIATE takes the file's write lock now, so a file locked elsewhere fails here and not
  // halfway through the batch. It stands outside the try because a failed BEGIN leaves nothing to
  // roll back.
  must("BEGIN IMMEDIATE");
  try {
    for (std::size_t i = 0; i < calls; ++i) write(i);
    must("COMMIT");
  } catch (...) {
    (void)db_.exec("ROLLBACK");
    // The batcher runs a failed batch again one call at a time, which is right only because the
    // rollback left nothing of the first attempt.
    throw;
  }
}

std::int64_t SqliteStore::addPlayer(const NewPlayer& p) { return newPlayerCalls_.call<StoreError>(p); }
void SqliteStore::addPlayerThen(const NewPlayer& p, Then<std::int64_t> then) { newPlayerCalls_.call(p, std::move(then)); }

// ids[i] answers players[i], so each call must add exactly one id, in order.
std::vector<std::int64_t> SqliteStore::addPlayers(const std::vector<const NewPlayer*>& players) {
  std::vector<std::int64_t> ids;
  inOneTransaction(players.size(), [&](std::size_t i) {
    const NewPlayer& p = *players[i];
    // Country, system, push token and replacement take the schema's defaults until their setters
    // run.
    must("INSERT INTO players (name, device_id, app, created_at) VALUES (?1, ?2, ?3, ?4)", p.name,
         p.deviceId, p.app, now());
    // Belongs to the connection's latest insert, so it is read before the next one.
    ids.push_back(db_.lastInsertId());
  });
  return ids;
}

// Reads r[0] to r[7] in the order of playerColumns; the two change together. Each player costs one
// more query for its plan, so listing 100 players runs 101.
std::vector<PlayerRecord> SqliteStore::readPlayers(eng::Database& db, const eng::DbRows& found) {
  std::vector<PlayerRecord> list;
  for (const eng::DbRow& r : found) {
    PlayerRecord p{.id = asInt(r[0]), .name = asText(r[1]), .deviceId = asText(r[2]),
                   .app = asText(r[3]), .country = asText(r[4]), .system = static_cast<int>(asInt(r[5])),
                   .pushToken = asText(r[6]), .replacedBy = asInt(r[7])};
    for (const eng::DbRow& n :
         rowsOf(db, "SELECT kind, delay_s FROM notifications WHERE player_id = ?1 ORDER BY position", p.id)) {
      p.plan.push_back({static_cast<int>(asInt(n[0])), asInt(n[1])});
    }
    list.push_back(std::move(p));
  }
  return list;
}

constexpr const char* playerColumns =
    "SELECT id, name, device_id, app, country, system, push_token, replaced_by FROM players";

std::optional<PlayerRecord> SqliteStore::player(std::int64_t id) {
  auto found = withReader([&](eng::Database& db) {
    return readPlayers(db, rowsOf(db, std::string(playerColumns) + " WHERE id = ?1", id));
  });
  if (found.empty()) return std::nullopt;
  return found.front();
}

std::optional<std::int64_t> SqliteStore::replacementOf(std::int64_t id) {
  auto found = withReader([&](eng::Database& db) { return rowsOf(db, "SELECT replaced_by FROM players WHERE id = ?1", id); });
  if (found.empty()) return std::nullopt;
  // 0 here means the player exists and has no replacement; an unknown id was answered with nullopt
  // above.
  return asInt(found[0][0]);
}

std::vector<PlayerRecord> SqliteStore::players() {
  // Uses the writer, so a long listing holds up writes, and a running batch holds up the listing.
  std::lock_guard lock(mutex_);
  return readPlayers(db_, rows(std::string(playerColumns) + " ORDER BY id"));
}

// An id that matches no player updates no row and is not an error; the same goes for setPushToken
// and setReplacement.
void SqliteStore::setPlayerInfo(std::int64_t id, const std::string& country, int system) {
  std::lock_guard lock(mutex_);
  must("UPDATE players SET country = ?1, system = ?2 WHERE id = ?3", country, system, id);
}

void SqliteStore::setPushToken(std::int64_t id, const std::string& token) {
  std::lock_guard lock(mutex_);
  must("UPDATE players SET push_token = ?1 WHERE id = ?2", token, id);
}

void SqliteStore::setNotificationPlan(std::int64_t id, const std::vector<PlannedNotification>& plan) {
  std::lock_guard lock(mutex_);
  must("BEGIN IMMEDIATE");
  try {
    // The old rows go first, or the new position 0 would collide with the old one on the primary
    // key. An empty plan just clears.
    must("DELETE FROM notifications WHERE player_id = ?1", id);
    for (std::size_t i = 0; i < plan.size(); ++i) {
      // The position keeps the plan's order for reading back. due_at is absolute: a delay of 3600
      // stored at time 1000 is due at 4600.
      must("INSERT INTO notifications (player_id, position, kind, delay_s, due_at)"
           " VALUES (?1, ?2, ?3, ?4, ?5)",
           id, i, plan[i].kind, plan[i].delaySeconds, now() + plan[i].delaySeconds);
    }
    must("COMMIT");
  } catch (...) {
    (void)db_.exec("ROLLBACK");
    throw;
  }
}

void SqliteStore::setReplacement(std::int64_t id, std::int64_t replacedBy) {
  std::lock_guard lock(mutex_);
  must("UPDATE players SET replaced_by = ?1 WHERE id = ?2", replacedBy, id);
}

std::int64_t SqliteStore::addInstall(const NewInstall& i) {
  std::lock_guard lock(mutex_);
  must("INSERT INTO installs (game, platform, did, adid, name, country, created_at)"
       " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
       i.game, i.platform, i.did, i.adid, i.name, i.country, now());
  // Still under the lock of the insert; otherwise another insert could slip in and its id be
  // returned.
  return db_.lastInsertId();
}

std::vector<InstallRecord> SqliteStore::installs() {
  std::lock_guard lock(mutex_);
  std::vector<InstallRecord> list;
  for (const eng::DbRow& r : rows("SELECT id, game, platform, did, adid, name, country, referrer"
                                  " FROM installs ORDER BY id")) {
    list.push_back({asInt(r[0]),
                    {asText(r[1]), static_cast<int>(asInt(r[2])), asText(r[3]), asText(r[4]),
                     asText(r[5]), asText(r[6])},
                    asText(r[7])});
  }
  return list;
}

ReferrerOutcome SqliteStore::setReferrer(std::int64_t installId, const std::string& referrer) {
  std::lock_guard lock(mutex_);
  // Test and write are one statement, and RETURNING gives a row only if it changed one, so the
  // first referrer wins.
  if (!rows("UPDATE installs SET referrer = ?1 WHERE id = ?2 AND referrer = '' RETURNING id", referrer,
            installId)
           .empty()) {
    return ReferrerOutcome::stored;
  }
  // Nothing was updated, so either the install is missing or it has its referrer already; this
  // lookup tells which.
  return rows("SELECT id FROM installs WHERE id = ?1", installId).empty() ? ReferrerOutcome::noSuchInstall
                                                                          : ReferrerOutcome::alreadyStored;
}

CardCounts SqliteStore::readCards(eng::Database& db, const std::string& gcid) {
  CardCounts cards;
  for (const eng::DbRow& r : rowsOf(db, "SELECT card, count FROM cards WHERE gcid = ?1", gcid)) {
    cards[asInt(r[0])] = asInt(r[1]);
  }
  return cards;
}

CardCounts SqliteStore::mergeCollection(const std::string& gcid, const CardCounts& sent) {
  return mergeCalls_.call<StoreError>({gcid, sent});
}
void SqliteStore::mergeCollectionThen(const std::string& gcid, const CardCounts& sent, Then<CardCounts> then) {
  mergeCalls_.call({gcid, sent}, std::move(then));
}

// Each merge keeps the larger count: with card 5 stored twice, sending 5:1 and 7:3 leaves 5:2 and
// 7:3. Sending the same again changes nothing, so a client may repeat a call.
std::vector<CardCounts> SqliteStore::mergeCollections(const std::vector<const CollectionMerge*>& merges) {
  std::vector<CardCounts> merged;
  inOneTransaction(merges.size(), [&](std::size_t i) {
    const CollectionMerge& m = *merges[i];
    // An empty collection writes nothing but is still answered with what is stored.
    if (!m.sent.empty()) {
      // one statement for the whole collection, the counts bound as one JSON object
      nlohmann::json counts = nlohmann::json::object();
      // JSON keys are text, so the card number is written as a string and cast back in the SQL.
      for (const auto& [card, count] : m.sent) counts[std::to_string(card)] = count;
      // WHERE true is needed: without it SQLite's parser takes ON CONFLICT for a join's ON. In
      // max, count is the stored value and excluded.count the sent one.
      must("INSERT INTO cards (gcid, card, count) SELECT ?1, CAST(key AS INTEGER), value"
           " FROM json_each(?2) WHERE true"
           " ON CONFLICT (gcid, card) DO UPDATE SET count = max(count, excluded.count)",
           m.gcid, counts.dump());
    }
    // Read on the writer inside the transaction: a pooled reader would not see this merge before
    // the commit. Two merges of one gcid in a batch build on each other in turn.
    merged.push_back(readCards(db_, m.gcid));
  });
  return merged;
}

CardCounts SqliteStore::collection(const std::string& gcid) {
  return withReader([&](eng::Database& db) { return readCards(db, gcid); });
}

// Owners come from the card rows alone, so a gcid that has only ever sent empty collections is not
// listed.
std::vector<std::string> SqliteStore::collectionOwners() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> owners;
  for (const eng::DbRow& r : rows("SELECT DISTINCT gcid FROM cards ORDER BY gcid")) owners.push_back(asText(r[0]));
  return owners;
}

}  // namespace service
