#include "storage/game_database.h"

#include "storage/stored_value.h"

namespace plenwick {
namespace {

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

std::string textOf(const eng::DbValue& value) {
  const auto v = columnValue(value);
  if (!v) return {};
  return isText(*v) ? asText(*v) : std::to_string(asInt(*v));
}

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

SettingValue GameDatabase::getSetting(const std::string& name) {
  const auto rows = file_.db().query(R"(SELECT "int" FROM settings WHERE "var" = ? ORDER BY id)", name);
  if (rows.empty()) return std::int64_t{0};
  return nonEmptyValue(rows.back().at(0)).value_or(std::int64_t{0});
}

void GameDatabase::setSetting(const std::string& name, const SettingValue& value) {
  const auto count = file_.db().query(R"(SELECT count(*) FROM settings WHERE "var" = ?)", name);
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
  for (const auto& row : file_.db().query(R"(SELECT "card", "hash" FROM collection WHERE "type" = ? ORDER BY id)", type)) {
    cards.push_back({integerOf(row.at(0)), textOf(row.at(1))});
  }
  return cards;
}

std::vector<CollectionKey> GameDatabase::distinctCards() {
  std::vector<CollectionKey> keys;
  for (const auto& row : file_.db().query(R"(SELECT DISTINCT "card", "type" FROM collection ORDER BY "type", "card")")) {
    keys.push_back({integerOf(row.at(0)), integerOf(row.at(1))});
  }
  return keys;
}

std::vector<CollectionKey> GameDatabase::allCards() {
  std::vector<CollectionKey> keys;
  for (const auto& row : file_.db().query(R"(SELECT "card", "type" FROM collection ORDER BY id)")) {
    keys.push_back({integerOf(row.at(0)), integerOf(row.at(1))});
  }
  return keys;
}

void GameDatabase::clearCollection() { (void)file_.write("DELETE FROM collection"); }

}  // namespace plenwick
