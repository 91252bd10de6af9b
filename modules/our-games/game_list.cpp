/*
 * Provides the entries of a game showcase and their places in a paged grid. Entries come from a
 * fixed list or from JSON text, and the text itself can be kept in a small database between runs.
 * The cache stores the raw answer, so what it returns still has to go through the parser.
 */
#include "modules/our-games/game_list.h"

#include <nlohmann/json.hpp>

#include "modules/online/json_text.h"

#include "base/failure_log.h"

namespace plenwick::our_games {

namespace {

constexpr double kPageWidth = 548, kColumnStep = 190, kRowStep = 200, kFirstX = 77, kFirstY = 85;

}  // namespace

const std::vector<GameEntry>& builtInList() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<GameEntry> list = {
      {"1", "1", "SPIDER TRAILS", "Паучьи тропы", "game1", "https://norvane.net/spider?android",
       "https://norvane.net/spider?ios"},
      {"2", "2", "HARBOUR MAHJONG", "Маджонг в гавани", "game2", "https://norvane.net/mahjong?android",
       "https://norvane.net/mahjong?ios"},
      {"3", "3", "GARDEN PYRAMID", "Садовая пирамида", "game3", "https://norvane.net/pyramid?android",
       "https://norvane.net/pyramid?ios"},
      {"4", "4", "GOLDEN KLONDIKE", "Золотая косынка", "game4", "https://norvane.net/klondike?android",
       "https://norvane.net/klondike?ios"},
      {"5", "5", "NIGHT SUDOKU", "Ночное судоку", "game5", "https://norvane.net/sudoku?android",
       "https://norvane.net/sudoku?ios"},
  };
  return list;
}

std::optional<std::vector<GameEntry>> parseList(const std::string& text) {
  // With exceptions turned off, broken text gives a discarded value, which is no array and so ends
  // in nothing. An empty array gives an empty list instead.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_array()) return std::nullopt;
  std::vector<GameEntry> list;
  for (const auto& e : j) {
    // Skipped elements do not count towards the limit below.
    if (!e.is_object()) continue;
    GameEntry g{online::jsonText(e, "id"),     online::jsonText(e, "your_app_id"), online::jsonText(e, "name_en"), online::jsonText(e, "name_ru"),
                online::jsonText(e, "image"),  online::jsonText(e, "android"),     online::jsonText(e, "ios")};
    g.installed = online::jsonText(e, "installed") == "1";
    list.push_back(std::move(g));
    if (static_cast<int>(list.size()) == kMaxEntries) break;
  }
  return list;
}

ListCache::ListCache(const std::filesystem::path& documents) {
  eng::DbResult<eng::Database> opened =
      eng::openWithSchema(documents / "gamelist.db",
                          {"CREATE TABLE IF NOT EXISTS cache (id INTEGER PRIMARY KEY AUTOINCREMENT, text TEXT)"});
  if (opened.ok())
    db_ = std::move(opened).value();
  else
    logFailure("gamelist.db", opened.error().text);  // a closed connection: nothing is cached
}

bool ListCache::save(const std::string& answer) {
  // An empty array or an error page fails this test, so the earlier list stays cached. Only the
  // first two characters are looked at, not the whole JSON.
  if (answer.rfind("[{", 0) != 0) return false;
  // Each step runs only if the one before succeeded. Deleting and inserting in one transaction
  // means a failed insert does not cost the old row.
  eng::DbResult<void> done = db_.exec("BEGIN");
  if (done.ok()) done = db_.exec("DELETE FROM cache");
  if (done.ok()) done = db_.exec("INSERT INTO cache (text) VALUES (?1)", answer);
  if (done.ok()) done = db_.exec("COMMIT");
  if (!done.ok()) {
    logFailure("gamelist.db", done.error().text);
    (void)db_.exec("ROLLBACK");
  }
  return done.ok();
}

std::optional<std::string> ListCache::cached() {
  // A failed query is treated like an empty table.
  auto rows = db_.query("SELECT text FROM cache ORDER BY id DESC LIMIT 1").valueOr({});
  if (rows.empty()) return std::nullopt;
  // A NULL column holds no string and gives nothing.
  const auto* text = std::get_if<std::string>(&rows[0][0]);
  return text ? std::optional(*text) : std::nullopt;
}

// Counts from 1, three to a row and two rows to a page, with later pages laid out to the right.
// Entry 8 is in row 3, column 2, so on page 2 in its first row: x = 77 + 190 + 548 = 815, y = 85.
GridPlace gridPlace(int n) {
  const int row = (n + 2) / 3;          // ceil(n / 3)
  const int column = n - 3 * (row - 1);
  const int page = (row + 1) / 2;       // ceil(row / 2)
  const int rowOnPage = row % 2 == 1 ? 1 : 2;
  return {page, kFirstX + kColumnStep * (column - 1) + kPageWidth * (page - 1), kFirstY + kRowStep * (rowOnPage - 1)};
}

}  // namespace plenwick::our_games
