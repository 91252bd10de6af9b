#include "storage/settings_store.h"

#include <cstdint>
#include <utility>

#include "storage/language_detection.h"
#include "storage/stored_value.h"

namespace plenwick {
namespace {

constexpr const char* kCreateTable =
    R"(CREATE TABLE IF NOT EXISTS settings ()"
    R"(id INTEGER PRIMARY KEY AUTOINCREMENT, "key" TEXT, "text" TEXT, "int" INTEGER, "hash" TEXT))";

// Column names cannot be parameters, so each column has its own fixed statements.
const char* selectColumn(ValueColumn column) {
  return column == ValueColumn::Text ? R"(SELECT "text" FROM settings WHERE "key" = ? ORDER BY id)"
                                     : R"(SELECT "int" FROM settings WHERE "key" = ? ORDER BY id)";
}
const char* insertInto(ValueColumn column) {
  return column == ValueColumn::Text ? R"(INSERT INTO settings ("key", "text") VALUES (?, ?))"
                                     : R"(INSERT INTO settings ("key", "int") VALUES (?, ?))";
}
// A read prefers the integer, so a write clears the column it does not use.
const char* updateColumn(ValueColumn column) {
  return column == ValueColumn::Text ? R"(UPDATE settings SET "text" = ?, "int" = NULL WHERE "key" = ?)"
                                     : R"(UPDATE settings SET "int" = ?, "text" = NULL WHERE "key" = ?)";
}

ValueColumn columnOf(const SettingValue& value) { return isText(value) ? ValueColumn::Text : ValueColumn::Int; }

// The first start's value where it does not follow the catalogue.
constexpr std::int64_t kDeckTypeOutsideRussian = 3;
constexpr std::int64_t kBackOutsideRussian = 13;

StoreLayout settingsLayout() {
  return {SettingsStore::kFileName, {kCreateTable}, {{"settings", {{"id", "INTEGER"}, {"key", "TEXT"}, {"text", "TEXT"}, {"int", "INTEGER"}}}}};
}

}  // namespace

SettingsStore::SettingsStore(const std::filesystem::path& documentsFolder, std::string_view uiLanguage,
                             SettingsCatalogue catalogue)
    : file_(documentsFolder, settingsLayout()), catalogue_(std::move(catalogue)) {
  language_ = detectLanguage(uiLanguage, catalogue_.languages);
  fillDefaults();
}

SettingValue SettingsStore::firstStartValue(const SettingsEntry& entry) const {
  if (entry.key == "lang") return language_;
  if (entry.key == "decktype" && language_ != "ru") return kDeckTypeOutsideRussian;
  if (entry.key == "back" && language_ != "ru") return kBackOutsideRussian;
  return entry.defaultValue;
}

void SettingsStore::fillDefaults() {
  const bool wasInMemory = file_.inMemory();
  // One transaction: a first start writes every default with one sync instead of one each.
  file_.begin();
  fillMissingDefaults();
  (void)file_.commit();  // a failure is the store's to log and to recover from
  // A pass that moved into memory part way may have lost its first rows with the transaction.
  if (file_.inMemory() && !wasInMemory) fillMissingDefaults();
}

void SettingsStore::fillMissingDefaults() {
  for (const auto& group : catalogue_.groups) {
    for (const auto& entry : group.settings) {
      const eng::DbRows rows = file_.db().query(selectColumn(entry.var), entry.key).valueOr({});
      if (!rows.empty()) {
        // The last row is the one get reads. An empty column leaves the key without a value.
        if (const auto value = columnValue(rows.back().at(0))) {
          settingsArray_[entry.key] = *value;
        } else {
          settingsArray_.erase(entry.key);
        }
        continue;
      }
      const SettingValue value = firstStartValue(entry);
      (void)file_.write(insertInto(entry.var), entry.key, toDbValue(value));
      settingsArray_[entry.key] = value;
    }
  }
}

SettingValue SettingsStore::get(SettingName name) { return read(std::string(name.text())); }

SettingValue SettingsStore::shownValue(const std::string& key) {
  const auto shown = settingsArray_.find(key);
  return shown != settingsArray_.end() ? shown->second : read(key);
}

SettingValue SettingsStore::read(const std::string& key) {
  SettingValue result = std::int64_t{0};
  for (const auto& row :
       file_.db().query(R"(SELECT "text", "int" FROM settings WHERE "key" = ? ORDER BY id)", key).valueOr({})) {
    if (const auto text = nonEmptyValue(row.at(0))) result = *text;
    if (const auto number = nonEmptyValue(row.at(1))) result = *number;
  }
  return result;
}

std::optional<SettingValue> SettingsStore::storedValue(SettingName name) {
  const std::string key(name.text());
  const auto rows = file_.db()
                        .query(R"(SELECT "text", "int" FROM settings WHERE "key" = ? ORDER BY id DESC LIMIT 1)", key)
                        .valueOr({});
  if (rows.empty()) return std::nullopt;
  if (std::optional<SettingValue> number = columnValue(rows.front().at(1))) return number;
  return columnValue(rows.front().at(0));
}

void SettingsStore::set(SettingName name, const SettingValue& value) {
  const std::string key(name.text());
  const ValueColumn column = columnOf(value);
  const bool exists = !file_.db().query(R"(SELECT 1 FROM settings WHERE "key" = ? LIMIT 1)", key).valueOr({}).empty();
  settingsArray_[key] = value;
  // A write that fails is logged by the store, and kept for the file when it is only locked.
  if (exists) {
    (void)file_.write(updateColumn(column), toDbValue(value), key);
  } else {
    (void)file_.write(insertInto(column), key, toDbValue(value));
  }
}

}  // namespace plenwick
