/*
 * Fills a side table with the synced cards through a connection opened here, then puts it in place
 * of the collection table in one transaction. ReplacementWorker runs this on a thread of its own
 * and logs a failure. The filling leaves the collection table untouched, so an error on the way
 * costs no cards.
 */
#include "storage/collection_replacement.h"

#include "base/failure_log.h"
#include "engine/data/database.h"
#include "storage/game_database.h"

namespace plenwick {
namespace {

constexpr const char* kIncoming = "collection_incoming";

// The rollback has to come first: after the drop it would bring the side table back. With no
// transaction open it fails, and that result is dropped.
Result<void> fail(eng::Database& db, const std::string& what, const eng::DbError& why) {
  (void)db.exec("ROLLBACK");
  (void)db.exec(std::string("DROP TABLE IF EXISTS ") + kIncoming);
  return Result<void>::failure(what + ": " + why.text);
}

// The steps of the swap, in order, stopping at the first that fails.
eng::DbResult<void> swapIn(eng::Database& db, std::int64_t lastRowSent) {
  // IMMEDIATE takes the write lock before the copy, so no other connection can add a row between
  // the copy and the drop and lose it.
  eng::DbResult<void> done = db.exec("BEGIN IMMEDIATE");
  // With lastRowSent 10, rows 11 and 12 are carried over. Their ids are left out, so they get new
  // ones after the synced rows.
  if (done.ok())
    done = db.exec(std::string("INSERT INTO ") + kIncoming +
                       R"( ("card", "hash", "date", "type") SELECT "card", "hash", "date", "type")"
                       R"( FROM collection WHERE id > ?1 ORDER BY id)",
                   lastRowSent);
  if (done.ok()) done = db.exec("DROP TABLE collection");
  if (done.ok()) done = db.exec(std::string("ALTER TABLE ") + kIncoming + " RENAME TO collection");
  if (done.ok()) done = db.exec("COMMIT");
  return done;
}

}  // namespace

Result<void> replaceCollectionIn(const std::filesystem::path& file, const std::vector<ReplacementRow>& rows,
                                 std::int64_t date, std::int64_t lastRowSent) {
  eng::DbResult<eng::Database> opened = eng::Database::open(file);
  if (!opened.ok()) return Result<void>::failure("cannot open " + file.string() + ": " + opened.error().text);
  eng::Database& db = opened.value();
  // The filling is not one transaction, so a run that was cut off can leave this table behind.
  eng::DbResult<void> made = db.exec(std::string("DROP TABLE IF EXISTS ") + kIncoming);
  if (made.ok()) made = db.exec(GameDatabase::createCollectionSql(kIncoming));
  if (!made.ok()) return fail(db, "cannot make the synced table", made.error());
  // one statement a card, its copies counted out by SQLite: each holds the file only briefly
  for (const ReplacementRow& r : rows) {
    // A count of 3 makes n yield 1, 2 and 3, hence three equal rows.
    const eng::DbResult<void> written =
        db.exec(std::string("INSERT INTO ") + kIncoming +
                    R"( ("card", "hash", "date", "type") WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL)"
                    R"( SELECT i + 1 FROM n WHERE i < ?1) SELECT ?2, 'sync', ?3, ?4 FROM n)",
                r.count, r.card, date, r.type);
    if (!written.ok()) return fail(db, "cannot write the synced cards", written.error());
  }
  if (const eng::DbResult<void> swapped = swapIn(db, lastRowSent); !swapped.ok())
    return fail(db, "cannot swap in the synced table", swapped.error());
  return Result<void>::success();
}

ReplacementWorker::~ReplacementWorker() {
  if (thread_.joinable()) thread_.join();
}

void ReplacementWorker::start(std::filesystem::path file, std::vector<ReplacementRow> rows, std::int64_t date,
                              std::int64_t lastRowSent) {
  // A finished thread stays joinable until joined, and assigning over a joinable std::thread ends
  // the program.
  if (thread_.joinable()) thread_.join();
  // Set here rather than in the thread, so busy() cannot read false before the thread gets going.
  busy_ = true;
  thread_ = std::thread([this, file = std::move(file), rows = std::move(rows), date, lastRowSent] {
    Result<void> done = replaceCollectionIn(file, rows, date, lastRowSent);
    if (!done.ok()) logFailure(std::string(GameDatabase::kFileName), "the synced collection: " + done.error());
    busy_ = false;
  });
}

}  // namespace plenwick
