/*
 * Reads and writes the collection and settings tables through one StoreFile, which is given their
 * layout when it opens. Queries fall back to an empty row list on failure, so readers answer 0 or
 * nothing instead of an error. A sync first notes lastCollectionRow, and that id later tells
 * replaceCollection which rows the synced ones supersede.
 */
#include "storage/game_database.h"

#include "storage/stored_value.h"

namespace plenwick {
namespace {

// Shared with createCollectionSql, so that a table swapped in for the collection has the same
// columns as one made at opening.
constexpr const char* kCollectionColumns =
    R"(id INTEGER PRIMARY KEY AUTOINCREMENT, "card" INT, "type" INT, "date" INT, "hash" TEXT)";
const std::string kCreateCollection = std::string("CREATE TABLE IF NOT EXISTS collection (") + kCollectionColumns + ")";
constexpr const char* kCreateSettings =
    R"(CREATE TABLE IF NOT EXISTS settings ()"
    R"(id INTEGER PRIMARY KEY AUTOINCREMENT, "var" TEXT, "text" TEXT, "int" INTEGER, "hash" TEXT))";

// Card and type columns hold integers; anything else another program put there reads as 0.
std::int64_t integerOf(const eng::DbValue& value) {
  const auto v = columnValue(value);
  return v ? asInt(*v) : 0;
}

// A number becomes its decimal text, 57 giving "57"; a column without a value becomes the empty
// text.
std::string textOf(const eng::DbValue& value) {
  const auto v = columnValue(value);
  if (!v) return {};
  return isText(*v) ? asText(*v) : std::to_string(asInt(*v));
}

// The settings list names just the columns that the queries here use, fewer than the table is
// created with.
StoreLayout gameLayout() {
  return {GameDatabase::kFileName,
          {kCreateCollection, kCreateSettings},
          {{"collection", {{"id", "INTEGER"}, {"card", "INT"}, {"type", "INT"}, {"date", "INT"}, {"hash", "TEXT"}}},
           {"settings", {{"id", "INTEGER"}, {"var", "TEXT"}, {"int", "INTEGER"}}}}};
}

}  // namespace

std::string GameDatabase::createCollectionSql(const std::string& table) {
  return "CREATE TABLE " + table + " (" + kCollectionColumns + ")";
}

GameDatabase::GameDatabase(const std::filesystem::path& documentsFolder)
    : file_(documentsFolder, gameLayout()) {}

// Rows come oldest first, so with 4 and then 9 stored under one name the answer is 9.
SettingValue GameDatabase::getSetting(const std::string& name) {
  const auto rows = file_.db().query(R"(SELECT "int" FROM settings WHERE "var" = ? ORDER BY id)", name).valueOr({});
  if (rows.empty()) return std::int64_t{0};
  return nonEmptyValue(rows.back().at(0)).value_or(std::int64_t{0});
}

// The update has no row limit: duplicates of a name end up with the same value, whichever a read
// takes.
void GameDatabase::setSetting(const std::string& name, const SettingValue& value) {
  const auto count = file_.db().query(R"(SELECT count(*) FROM settings WHERE "var" = ?)", name).valueOr({});
  // A failed count reads as none; a second row would be harmless, as reads take the last.
  if (count.empty() || integerOf(count.front().at(0)) == 0) {
    (void)file_.write(R"(INSERT INTO settings ("var", "int") VALUES (?, ?))", name, toDbValue(value));
  } else {
    (void)file_.write(R"(UPDATE settings SET "int" = ? WHERE "var" = ?)", toDbValue(value), name);
  }
}

void GameDatabase::addCard(std::int64_t card, std::int64_t type, const std::string& hash, std::int64_t date) {
  (void)file_.write(R"(INSERT INTO collection ("card", "hash", "date", "type") VALUES (?, ?, ?, ?))", card, hash,
                    date, type);
}

std::vector<CollectionCard> GameDatabase::cardsOfType(std::int64_t type) {
  std::vector<CollectionCard> cards;
  for (const auto& row :
       file_.db().query(R"(SELECT "card", "hash" FROM collection WHERE "type" = ? ORDER BY id)", type).valueOr({})) {
    cards.push_back({integerOf(row.at(0)), textOf(row.at(1))});
  }
  return cards;
}

// Copies fold into one key, sorted by type and then card: (card 7, type 1) comes before (card 2,
// type 3).
std::vector<CollectionKey> GameDatabase::distinctCards() {
  std::vector<CollectionKey> keys;
  for (const auto& row :
       file_.db().query(R"(SELECT DISTINCT "card", "type" FROM collection ORDER BY "type", "card")").valueOr({})) {
    keys.push_back({integerOf(row.at(0)), integerOf(row.at(1))});
  }
  return keys;
}

// Three copies of a card give three equal keys here, unlike distinctCards.
std::vector<CollectionKey> GameDatabase::allCards() {
  std::vector<CollectionKey> keys;
  for (const auto& row : file_.db().query(R"(SELECT "card", "type" FROM collection ORDER BY id)").valueOr({})) {
    keys.push_back({integerOf(row.at(0)), integerOf(row.at(1))});
  }
  return keys;
}

// AUTOINCREMENT keeps its counter when rows are deleted, so later cards get ids above the deleted
// ones, although lastCollectionRow reads 0 until then.
void GameDatabase::clearCollection() { (void)file_.write("DELETE FROM collection"); }

std::int64_t GameDatabase::lastCollectionRow() {
  // MAX over an empty table is null, which COALESCE turns into 0.
  const eng::DbRows rows = file_.db().query("SELECT COALESCE(MAX(id), 0) FROM collection").valueOr({});
  // std::get throws on another alternative, so the type is checked first.
  if (rows.empty() || rows[0].empty() || !std::holds_alternative<std::int64_t>(rows[0][0])) return 0;
  return std::get<std::int64_t>(rows[0][0]);
}

// With rows 9, 10 and 11 and lastRowSent 10, rows 9 and 10 go and 11 stays. The synced rows get
// ids from 12 on, so they list after the kept one, whereas replaceCollectionIn puts them before
// it.
Result<void> GameDatabase::replaceCollection(const std::vector<ReplacementRow>& rows, std::int64_t date,
                                             std::int64_t lastRowSent) {
  eng::Database& db = file_.db();
  const auto failed = [&](const std::string& what, const eng::DbError& why, bool rollBack) {
    if (rollBack) (void)db.exec("ROLLBACK");
    return Result<void>::failure(what + ": " + why.text);
  };
  // Nothing was begun here, so there is nothing to roll back.
  if (const eng::DbResult<void> begun = db.exec("BEGIN"); !begun.ok())
    return failed("could not be written, no transaction began", begun.error(), false);
  eng::DbResult<void> done = db.exec("DELETE FROM collection WHERE id <= ?", lastRowSent);
  // Both loops test done, so the first failing insert ends them with its error kept for the
  // message. A count of 0 inserts no row.
  for (std::size_t i = 0; done.ok() && i < rows.size(); ++i) {
    for (std::int64_t copy = 0; done.ok() && copy < rows[i].count; ++copy) {
      done = db.exec(R"(INSERT INTO collection ("card", "hash", "date", "type") VALUES (?, 'sync', ?, ?))",
                     rows[i].card, date, rows[i].type);
    }
  }
  if (!done.ok()) return failed("could not be written", done.error(), true);
  // A refused commit leaves the transaction open: rolled back, the table stays as it was.
  if (const eng::DbResult<void> committed = db.exec("COMMIT"); !committed.ok())
    return failed("could not be committed", committed.error(), true);
  return Result<void>::success();
}

}  // namespace plenwick
