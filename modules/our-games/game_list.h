#pragma once
// The showcase's list of the makers' other games: the entries, the list built into the app, the
// cached list in gamelist.db, and where each entry stands in the paged grid.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/database.h"

namespace plenwick::our_games {

struct GameEntry {
  std::string id, yourAppId, nameEn, nameRu, image, android, ios;
  bool installed = false;
};

// Five other games of the makers, shown until the service's list arrives.
const std::vector<GameEntry>& builtInList();

// The entries of a JSON array of objects; nothing when the text is not one.
std::optional<std::vector<GameEntry>> parseList(const std::string& text);

// gamelist.db: at most one row, the last list the service sent.
class ListCache {
 public:
  explicit ListCache(const std::filesystem::path& documents);
  // Keeps an answer that begins with "[{" in place of the cached one; false for any other.
  [[nodiscard]] bool save(const std::string& answer);
  std::optional<std::string> cached();

 private:
  eng::Database db_;
};

// Where entry n (from 1) stands: its page (from 1) and the icon's centre on the grid.
struct GridPlace {
  int page = 1;
  double x = 0, y = 0;
};
GridPlace gridPlace(int n);
inline constexpr int kPerPage = 6;
inline constexpr int kMaxEntries = 297;  // 99 rows of three
inline int pageCount(int entries) { return entries <= 0 ? 1 : (entries + kPerPage - 1) / kPerPage; }

}  // namespace plenwick::our_games
