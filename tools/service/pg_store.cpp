/*
 * Keeps players, notification plans, installs and card collections in PostgreSQL over a shared
 * connection pool. Four kinds of request (a new player, a replacement lookup, reading a collection
 * and merging one) go through batchers, whose lanes call back into the vector methods here; those
 * send one statement for the whole batch and give one answer per entry, in the order of the
 * entries. The other methods lease a connection and run their own statements. Parameters travel as
 * text, lists as array literals that the SQL unnests.
 */
#include "tools/service/pg_store.h"

#include <libpq-fe.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <tuple>

namespace service {
namespace {

// Runs at each start, so it has to work on a database that is already filled. IF NOT EXISTS skips
// a table that exists, whatever its columns: a column added here does not reach an older table
// without an ALTER TABLE. The key (gcid, card) is what the ON CONFLICT of mergeCards needs.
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

// readPlayers takes these columns by index, 0 for id to 7 for replaced_by, so a change of their
// order has to be made there too.
#define PLAYER_COLUMNS "SELECT id, name, device_id, app, country, system, push_token, replaced_by FROM players"
constexpr PgStatement playerById{"player_by_id", PLAYER_COLUMNS " WHERE id = $1"};
constexpr PgStatement everyPlayer{"every_player", PLAYER_COLUMNS " ORDER BY id"};
#undef PLAYER_COLUMNS
constexpr PgStatement planOf{"plan_of", "SELECT kind, delay_s FROM notifications WHERE player_id = $1 ORDER BY position"};
constexpr PgStatement replacementsById{"replacements_by_id",
                                       "SELECT id, replaced_by FROM players WHERE id = ANY($1::bigint[])"};
// The rows come back with their texts because addPlayers pairs ids with requests by content and
// does not count on the order of RETURNING.
constexpr PgStatement newPlayers{
    "new_players",
    "INSERT INTO players (name, device_id, app, created_at) SELECT u.name, u.device, u.app, $4"
    " FROM unnest($1::text[], $2::text[], $3::text[]) AS u(name, device, app) RETURNING id, name, device_id, app"};
constexpr PgStatement playerInfo{"player_info", "UPDATE players SET country = $1, system = $2 WHERE id = $3"};
constexpr PgStatement pushToken{"push_token", "UPDATE players SET push_token = $1 WHERE id = $2"};
constexpr PgStatement cardsOf{"cards_of", "SELECT gcid, card, count FROM cards WHERE gcid = ANY($1::text[])"};
// One statement, so one round trip and atomic on its own. Its snapshot does not show its own
// writes: the rows it raised or added come from RETURNING, the others from the table. The rows
// go in (gcid, card) order, so two merges that share rows lock them in the same order.
constexpr PgStatement mergeCards{
    "merge_cards",
    "WITH up AS (INSERT INTO cards (gcid, card, count) SELECT u.gcid, u.card, u.count"
    " FROM unnest($1::text[], $2::bigint[], $3::bigint[]) AS u(gcid, card, count)"
    " ON CONFLICT (gcid, card) DO UPDATE SET count = GREATEST(cards.count, EXCLUDED.count)"
    " RETURNING gcid, card, count)"
    " SELECT gcid, card, count FROM up UNION ALL"
    " SELECT gcid, card, count FROM cards WHERE gcid = ANY($4::text[]) AND (gcid, card) NOT IN (SELECT gcid, card FROM up)"};

// Lanes a kind: each a thread that runs one batch at a time on a connection of the pool. Calls
// that come while every lane is busy go together into the next batch, one round trip and one
// commit for many. Fewer lanes make larger batches and less work for the database: on a loaded
// machine 2 read lanes answered more checkUser and one-player syncs than 4 and twice as many as
// 16; writes wait for their commit's disk flush, and 8 lanes gave a new player's sync more than
// 2 or 4 did.
constexpr int readLanes = 2, writeLanes = 8;
constexpr std::size_t readBatch = 256, writeBatch = 64;

// Whole seconds by this machine's clock, as text to bind. setNotificationPlan adds delays in
// seconds to it, so the unit must stay.
std::string now() { return std::to_string(std::time(nullptr)); }
std::string num(std::int64_t v) { return std::to_string(v); }

// A PostgreSQL array literal of integers, bound as one parameter.
template <class Range, class Pick>
std::string intArray(const Range& range, Pick pick) {
  std::string text = "{";
  for (const auto& item : range) {
    // The opening brace makes the size 1, so a larger size means an element is already there. An
    // empty range gives {}, an empty array, and the values 5 and 9 give {5,9}.
    if (text.size() > 1) text += ',';
    text += std::to_string(pick(item));
  }
  return text + "}";
}

// A PostgreSQL array literal of texts: each element quoted, its quotes and backslashes escaped.
template <class Range, class Pick>
std::string textArray(const Range& range, Pick pick) {
  std::string text = "{";
  for (const auto& item : range) {
    if (text.size() > 1) text += ',';
    text += '"';
    for (char c : pick(item)) {
      // Inside the quotes, commas, braces and the word NULL are plain content to PostgreSQL;
      // quotes and backslashes still need the escape, so a"b becomes "a\"b".
      if (c == '"' || c == '\\') text += '\\';
      text += c;
    }
    text += '"';
  }
  return text + "}";
}

// Expects gcid, card and count in columns 0 to 2. An owner without rows gets no entry, which the
// callers turn into an empty collection by looking it up with [].
std::map<std::string, CardCounts> cardsByOwner(const PgResult& r) {
  std::map<std::string, CardCounts> owners;
  for (int i = 0; i < PQntuples(r.get()); ++i) owners[pgText(r, i, 0)][pgInteger(r, i, 1)] = pgInteger(r, i, 2);
  return owners;
}

}  // namespace

// The batchers have 20 lanes together (2 + 8 + 2 + 8), each using a connection while its batch
// runs, which is worth weighing against maxConnections. Their callbacks hold this, so the object
// must stay where it is.
PgStore::PgStore(std::string conninfo, int maxConnections)
    : pool_(std::move(conninfo), maxConnections),
      replacementCalls_(readLanes, readBatch, [this](const auto& ids) { return replacementsOf(ids); }),
      newPlayerCalls_(writeLanes, writeBatch, [this](const auto& players) { return addPlayers(players); }),
      collectionCalls_(readLanes, readBatch, [this](const auto& gcids) { return collections(gcids); }),
      mergeCalls_(writeLanes, writeBatch, [this](const auto& merges) { return mergeCollections(merges); }) {
  PgPool::Lease lease(pool_);
  // The lock belongs to the database session, so locking, creating and unlocking must share this
  // one lease. IF NOT EXISTS alone does not keep two sessions that create one table at the same
  // moment from colliding.
  lease.run("SELECT pg_advisory_lock($1)", {schemaLock});
  try {
    lease.script(schema);
  } catch (...) {
    // A session lock survives an error or a rollback, so it is given back by hand before the
    // exception goes on; other instances could otherwise wait as long as this session lives.
    lease.run("SELECT pg_advisory_unlock($1)", {schemaLock});
    throw;
  }
  lease.run("SELECT pg_advisory_unlock($1)", {schemaLock});
}

// This and addPlayerThen feed one batcher, so both kinds of call can share a batch.
std::int64_t PgStore::addPlayer(const NewPlayer& p) { return newPlayerCalls_.call<StoreError>(p); }
void PgStore::addPlayerThen(const NewPlayer& p, Then<std::int64_t> then) { newPlayerCalls_.call(p, std::move(then)); }

std::vector<std::int64_t> PgStore::addPlayers(const std::vector<const NewPlayer*>& players) {
  auto r = PgPool::Lease(pool_).run(
      newPlayers, {textArray(players, [](auto* p) { return p->name; }),
                   textArray(players, [](auto* p) { return p->deviceId; }),
                   textArray(players, [](auto* p) { return p->app; }), now()});
  // players alike in every field are alike in the table: any of their ids serves each
  std::multimap<std::tuple<std::string, std::string, std::string>, std::int64_t> ids;
  for (int i = 0; i < PQntuples(r.get()); ++i) {
    ids.emplace(std::tuple{pgText(r, i, 1), pgText(r, i, 2), pgText(r, i, 3)}, pgInteger(r, i, 0));
  }
  std::vector<std::int64_t> answer;
  for (const NewPlayer* p : players) {
    auto it = ids.find(std::tuple{p->name, p->deviceId, p->app});
    if (it == ids.end()) throw StoreError("postgresql: a new player's row did not come back");
    answer.push_back(it->second);
    // Taking the id out gives each request its own: two players alike in a batch, with rows 7 and
    // 8, get one of them each.
    ids.erase(it);
  }
  return answer;
}

// Asks for the plans one player at a time, so a list of 100 players costs 100 more queries. They
// run on the caller's lease; taking a second connection while holding the first could leave
// concurrent calls waiting for one another when the pool is used up.
std::vector<PlayerRecord> PgStore::readPlayers(PgPool::Lease& lease, const PgResult& r) {
  std::vector<PlayerRecord> list;
  for (int i = 0; i < PQntuples(r.get()); ++i) {
    PlayerRecord p{.id = pgInteger(r, i, 0), .name = pgText(r, i, 1), .deviceId = pgText(r, i, 2),
                   .app = pgText(r, i, 3), .country = pgText(r, i, 4),
                   .system = static_cast<int>(pgInteger(r, i, 5)), .pushToken = pgText(r, i, 6),
                   .replacedBy = pgInteger(r, i, 7)};
    PgResult n = lease.run(planOf, {num(p.id)});
    for (int k = 0; k < PQntuples(n.get()); ++k) {
      p.plan.push_back({static_cast<int>(pgInteger(n, k, 0)), pgInteger(n, k, 1)});
    }
    list.push_back(std::move(p));
  }
  return list;
}

std::optional<PlayerRecord> PgStore::player(std::int64_t id) {
  PgPool::Lease lease(pool_);
  auto found = readPlayers(lease, lease.run(playerById, {num(id)}));
  if (found.empty()) return std::nullopt;
  return found.front();
}

std::optional<std::int64_t> PgStore::replacementOf(std::int64_t id) { return replacementCalls_.call<StoreError>(id); }
void PgStore::replacementOfThen(std::int64_t id, Then<std::optional<std::int64_t>> then) {
  replacementCalls_.call(id, std::move(then));
}

// An id without a row gives nothing, while a player who was not replaced gives 0, the column's
// default. Ids may repeat in a batch: for 5, 9, 5 with the single row (5, 0) the answers are 0,
// nothing, 0.
std::vector<std::optional<std::int64_t>> PgStore::replacementsOf(const std::vector<const std::int64_t*>& ids) {
  PgResult r = PgPool::Lease(pool_).run(replacementsById, {intArray(ids, [](auto* id) { return *id; })});
  std::map<std::int64_t, std::int64_t> found;
  for (int i = 0; i < PQntuples(r.get()); ++i) found[pgInteger(r, i, 0)] = pgInteger(r, i, 1);
  std::vector<std::optional<std::int64_t>> answer;
  for (const std::int64_t* id : ids) {
    auto it = found.find(*id);
    answer.push_back(it == found.end() ? std::nullopt : std::optional(it->second));
  }
  return answer;
}

std::vector<PlayerRecord> PgStore::players() {
  PgPool::Lease lease(pool_);
  return readPlayers(lease, lease.run(everyPlayer, {}));
}

void PgStore::setPlayerInfo(std::int64_t id, const std::string& country, int system) {
  PgPool::Lease(pool_).run(playerInfo, {country, num(system), num(id)});
}

void PgStore::setPushToken(std::int64_t id, const std::string& token) {
  PgPool::Lease(pool_).run(pushToken, {token, num(id)});
}

void PgStore::setNotificationPlan(std::int64_t id, const std::vector<PlannedNotification>& plan) {
  PgPool::Lease lease(pool_);
  lease.transaction([&] {
    // the player's row lock orders two instances replacing one plan
    lease.run("SELECT id FROM players WHERE id = $1 FOR UPDATE", {num(id)});
    // The old rows must go first, as the new ones take positions from 0 again and (player_id,
    // position) is the primary key. One transaction around both keeps other sessions from seeing
    // the player without a plan in between.
    lease.run("DELETE FROM notifications WHERE player_id = $1", {num(id)});
    // WITH ORDINALITY counts from 1, hence the - 1. Delays of 60 and 300 saved at time 1000 give
    // position 0 due at 1060 and position 1 due at 1300. An empty plan unnests to no rows, so it
    // just clears the old one.
    lease.run("INSERT INTO notifications (player_id, position, kind, delay_s, due_at)"
              " SELECT $1, u.position - 1, u.kind, u.delay_s, $4 + u.delay_s"
              " FROM unnest($2::int[], $3::bigint[]) WITH ORDINALITY AS u(kind, delay_s, position)",
              {num(id), intArray(plan, [](const PlannedNotification& n) { return n.kind; }),
               intArray(plan, [](const PlannedNotification& n) { return n.delaySeconds; }), now()});
    return 0;
  });
}

void PgStore::setReplacement(std::int64_t id, std::int64_t replacedBy) {
  PgPool::Lease(pool_).run("UPDATE players SET replaced_by = $1 WHERE id = $2", {num(replacedBy), num(id)});
}

// The referrer is left to its default, which setReferrer takes as not yet set.
std::int64_t PgStore::addInstall(const NewInstall& i) {
  PgResult r = PgPool::Lease(pool_).run(
      "INSERT INTO installs (game, platform, did, adid, name, country, created_at)"
      " VALUES ($1, $2, $3, $4, $5, $6, $7) RETURNING id",
      {i.game, num(i.platform), i.did, i.adid, i.name, i.country, now()});
  return pgInteger(r, 0, 0);
}

std::vector<InstallRecord> PgStore::installs() {
  PgResult r = PgPool::Lease(pool_).run(
      "SELECT id, game, platform, did, adid, name, country, referrer FROM installs ORDER BY id");
  std::vector<InstallRecord> list;
  for (int i = 0; i < PQntuples(r.get()); ++i) {
    list.push_back({pgInteger(r, i, 0),
                    {pgText(r, i, 1), static_cast<int>(pgInteger(r, i, 2)), pgText(r, i, 3), pgText(r, i, 4),
                     pgText(r, i, 5), pgText(r, i, 6)},
                    pgText(r, i, 7)});
  }
  return list;
}

ReferrerOutcome PgStore::setReferrer(std::int64_t installId, const std::string& referrer) {
  PgPool::Lease lease(pool_);
  // Test and write are one statement, so of two calls racing for an install the later one waits
  // for the row, finds a referrer there and changes nothing. The second query just tells that case
  // from an unknown id.
  PgResult r = lease.run("UPDATE installs SET referrer = $1 WHERE id = $2 AND referrer = '' RETURNING id",
                         {referrer, num(installId)});
  if (PQntuples(r.get()) > 0) return ReferrerOutcome::stored;
  PgResult known = lease.run("SELECT id FROM installs WHERE id = $1", {num(installId)});
  return PQntuples(known.get()) > 0 ? ReferrerOutcome::alreadyStored : ReferrerOutcome::noSuchInstall;
}

CardCounts PgStore::mergeCollection(const std::string& gcid, const CardCounts& sent) {
  return mergeCalls_.call<StoreError>({gcid, sent});
}
void PgStore::mergeCollectionThen(const std::string& gcid, const CardCounts& sent, Then<CardCounts> then) {
  mergeCalls_.call({gcid, sent}, std::move(then));
}

std::vector<CardCounts> PgStore::mergeCollections(const std::vector<const CollectionMerge*>& merges) {
  // two merges of one collection in a batch are one merge of both: the larger count of each card
  std::map<std::string, CardCounts> sent;
  for (const CollectionMerge* m : merges) {
    CardCounts& cards = sent[m->gcid];
    // PostgreSQL refuses an ON CONFLICT DO UPDATE that meets the same row twice in one statement,
    // so repeats must be folded here. A card not seen yet starts at 0, which is thus the smallest
    // count sent on. From {1: 2, 2: 5} and {1: 4} comes {1: 4, 2: 5}.
    for (const auto& [card, count] : m->sent) cards[card] = std::max(cards[card], count);
  }
  // The pointers go to keys of sent, which stay in place because the map is not changed from here
  // on.
  std::vector<std::pair<const std::string*, std::pair<std::int64_t, std::int64_t>>> rows;
  for (const auto& [gcid, cards] : sent) {
    for (const auto& row : cards) rows.push_back({&gcid, row});
  }
  // The last parameter names the owners apart from the rows: one who sent no cards has no row in
  // the first three and still gets the stored collection back.
  PgResult r = PgPool::Lease(pool_).run(
      mergeCards, {textArray(rows, [](const auto& row) { return *row.first; }),
                   intArray(rows, [](const auto& row) { return row.second.first; }),
                   intArray(rows, [](const auto& row) { return row.second.second; }),
                   textArray(sent, [](const auto& owner) { return owner.first; })});
  // Holds whole collections, not just the cards sent: with {1: 3, 3: 7} stored and {1: 4} sent,
  // the answer is {1: 4, 3: 7}.
  std::map<std::string, CardCounts> merged = cardsByOwner(r);
  std::vector<CardCounts> answer;
  // Copied, not moved, since a second merge of the same gcid in the batch needs the same answer.
  for (const CollectionMerge* m : merges) answer.push_back(merged[m->gcid]);
  return answer;
}

CardCounts PgStore::collection(const std::string& gcid) { return collectionCalls_.call<StoreError>(gcid); }
void PgStore::collectionThen(const std::string& gcid, Then<CardCounts> then) {
  collectionCalls_.call(gcid, std::move(then));
}

std::vector<CardCounts> PgStore::collections(const std::vector<const std::string*>& gcids) {
  PgResult r = PgPool::Lease(pool_).run(cardsOf, {textArray(gcids, [](auto* gcid) { return *gcid; })});
  std::map<std::string, CardCounts> owners = cardsByOwner(r);
  std::vector<CardCounts> answer;
  for (const std::string* gcid : gcids) answer.push_back(owners[*gcid]);
  return answer;
}

// Owners are known by their card rows alone, so one whose merge brought no cards does not appear.
std::vector<std::string> PgStore::collectionOwners() {
  PgResult r = PgPool::Lease(pool_).run("SELECT DISTINCT gcid FROM cards ORDER BY gcid");
  std::vector<std::string> owners;
  for (int i = 0; i < PQntuples(r.get()); ++i) owners.push_back(pgText(r, i, 0));
  return owners;
}

}  // namespace service
