#include "modules/online/collection_replacement.h"

#include "base/failure_log.h"
#include "engine/data/database.h"
#include "storage/game_database.h"

namespace plenwick::online {
namespace {

constexpr const char* kIncoming = "collection_incoming";

Result<void> fail(eng::Database& db, const std::string& what) {
  std::string why = what + ": " + db.lastError();
  db.exec("ROLLBACK");
  db.exec(std::string("DROP TABLE IF EXISTS ") + kIncoming);
  return Result<void>::failure(why);
}

}  // namespace

Result<void> replaceCollectionIn(const std::filesystem::path& file, const std::vector<ReplacementRow>& rows,
                                 std::int64_t date, std::int64_t lastRowSent) {
  eng::Database db(file);
  if (!db.isOpen()) return Result<void>::failure("cannot open " + file.string() + ": " + db.lastError());
  if (!db.exec(std::string("DROP TABLE IF EXISTS ") + kIncoming) ||
      !db.exec(GameDatabase::createCollectionSql(kIncoming))) {
    return fail(db, "cannot make the synced table");
  }
  // one statement a card, its copies counted out by SQLite: each holds the file only briefly
  for (const ReplacementRow& r : rows) {
    if (!db.exec(std::string("INSERT INTO ") + kIncoming +
                     R"( ("card", "hash", "date", "type") WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL)"
                     R"( SELECT i + 1 FROM n WHERE i < ?1) SELECT ?2, 'sync', ?3, ?4 FROM n)",
                 r.count, r.card, date, r.type)) {
      return fail(db, "cannot write the synced cards");
    }
  }
  bool swapped = db.exec("BEGIN IMMEDIATE") &&
                 db.exec(std::string("INSERT INTO ") + kIncoming +
                             R"( ("card", "hash", "date", "type") SELECT "card", "hash", "date", "type")"
                             R"( FROM collection WHERE id > ?1 ORDER BY id)",
                         lastRowSent) &&
                 db.exec("DROP TABLE collection") &&
                 db.exec(std::string("ALTER TABLE ") + kIncoming + " RENAME TO collection") && db.exec("COMMIT");
  if (!swapped) return fail(db, "cannot swap in the synced table");
  return Result<void>::success();
}

ReplacementWorker::~ReplacementWorker() {
  if (thread_.joinable()) thread_.join();
}

void ReplacementWorker::start(std::filesystem::path file, std::vector<ReplacementRow> rows, std::int64_t date,
                              std::int64_t lastRowSent) {
  if (thread_.joinable()) thread_.join();
  busy_ = true;
  thread_ = std::thread([this, file = std::move(file), rows = std::move(rows), date, lastRowSent] {
    Result<void> done = replaceCollectionIn(file, rows, date, lastRowSent);
    if (!done.ok()) logFailure(std::string(GameDatabase::kFileName), "the synced collection: " + done.error());
    busy_ = false;
  });
}

}  // namespace plenwick::online
