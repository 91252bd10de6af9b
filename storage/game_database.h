#pragma once
// The local game database, "data.db": the card collection (one row per copy of a card) and a
// small name-value table for the online services and one-time prompts. A failed read gives 0 or
// no rows. A file that is not this database is moved aside for a fresh one, and when nothing
// can be written the database goes on in memory and says so (see StoreFile).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/result.h"
#include "base/setting_value.h"
#include "engine/data/database.h"
#include "storage/collection_replacement.h"
#include "storage/store_file.h"

namespace plenwick {

namespace testing {
struct GameDatabaseConnection;
}

// A collection row's card and hash.
struct CollectionCard {
  std::int64_t card = 0;
  std::string hash;
  bool operator==(const CollectionCard&) const = default;
};

// A collection row's card and deck type.
struct CollectionKey {
  std::int64_t card = 0;
  std::int64_t type = 0;
  bool operator==(const CollectionKey&) const = default;
};

class GameDatabase {
 public:
  static constexpr const char* kFileName = "data.db";

  // Opens (or creates) data.db in documentsFolder with both of its tables.
  explicit GameDatabase(const std::filesystem::path& documentsFolder);

  // The value of the last row named name: a number, or a text that does not read as one; the
  // integer 0 when there is no row or its value is empty.
  SettingValue getSetting(const std::string& name);
  // Writes value to every row named name, or inserts one when there is none. The column's
  // integer affinity turns a text such as "57" into the number 57.
  void setSetting(const std::string& name, const SettingValue& value);

  // Collection rows, oldest first.
  void addCard(std::int64_t card, std::int64_t type, const std::string& hash, std::int64_t date);
  std::vector<CollectionCard> cardsOfType(std::int64_t type);
  std::vector<CollectionKey> distinctCards();
  std::vector<CollectionKey> allCards();
  void clearCollection();
  // The id of the newest collection row (0 for none): the rows up to it are the ones a sync sends.
  std::int64_t lastCollectionRow();
  // In one transaction, the rows up to lastRowSent give way to `rows` (hash "sync", `date`);
  // the newer ones stay. Nothing changes when it fails. For a store in memory: a file's table
  // is replaced off the event thread (replaceCollectionIn).
  Result<void> replaceCollection(const std::vector<ReplacementRow>& rows, std::int64_t date, std::int64_t lastRowSent);

  // The statement that creates an empty table of the collection's shape under another name.
  static std::string createCollectionSql(const std::string& table);

  // A short text for the player while changes are not being saved ("" while all is well), and
  // the file's state behind it.
  const std::string& storageNotice() const { return file_.notice(); }
  const StoreFile& file() const { return file_; }

 private:
  // The stock of winnable deals keeps its table in this file; tests look at the rows.
  friend class WinnableDealStore;
  friend struct testing::GameDatabaseConnection;
  eng::Database& connection() { return file_.db(); }

  StoreFile file_;
};

}  // namespace plenwick
