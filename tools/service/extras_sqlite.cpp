// The extras' tables in the service's SQLite file, on a connection of their own.
#include <mutex>

#include "engine/data/database.h"
#include "tools/service/base64.h"
#include "tools/service/extras_store.h"
#include "tools/service/sqlite_store.h"

namespace service {
namespace {

// IF NOT EXISTS leaves a table that is already there as it is, so a column added to a CREATE TABLE
// here does not reach existing files. Adjacent literals form one statement until a comma, so a
// lost comma would merge two. Pictures, icons and screenshots are kept as base64 in TEXT columns.
// The number of uses left is not stored: it follows from uses and the rows in promo_redemptions.
const char* const schema[] = {
    "PRAGMA journal_mode=WAL",
    "PRAGMA busy_timeout=5000",
    "CREATE TABLE IF NOT EXISTS promo_codes (code TEXT PRIMARY KEY, uses INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS promo_redemptions (code TEXT NOT NULL, device TEXT NOT NULL,"
    " PRIMARY KEY (code, device))",
    "CREATE TABLE IF NOT EXISTS promo_checks (device TEXT NOT NULL, at INTEGER NOT NULL)",
    "CREATE INDEX IF NOT EXISTS promo_checks_by_device ON promo_checks (device, at)",
    "CREATE TABLE IF NOT EXISTS announcements (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT NOT NULL,"
    " text TEXT NOT NULL, image TEXT NOT NULL, button TEXT NOT NULL, ios_link TEXT NOT NULL,"
    " android_link TEXT NOT NULL, languages TEXT NOT NULL, picture TEXT NOT NULL, retired INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS games (id INTEGER PRIMARY KEY AUTOINCREMENT, name_en TEXT NOT NULL,"
    " name_ru TEXT NOT NULL, image TEXT NOT NULL, android TEXT NOT NULL, ios TEXT NOT NULL, icon TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS redirects (device TEXT NOT NULL, to_game INTEGER NOT NULL, path TEXT NOT NULL,"
    " at INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS error_flags (name TEXT PRIMARY KEY, value INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS error_reports (id INTEGER PRIMARY KEY AUTOINCREMENT, received_at INTEGER NOT NULL,"
    " json TEXT NOT NULL, wants_screenshot INTEGER NOT NULL, screenshot TEXT NOT NULL DEFAULT '')",
};

// readAnnouncements reads these columns by position, so both must change together. The picture is
// left out, so listing announcements doesn't load image data.
constexpr const char* announcementColumns =
    "SELECT id, title, text, image, button, ios_link, android_link, languages, retired FROM announcements";

// Any value that is not an integer, NULL among them, reads as 0.
std::int64_t asInt(const eng::DbValue& v) {
  const auto* i = std::get_if<std::int64_t>(&v);
  return i ? *i : 0;
}
// Any value that is not text reads as an empty string.
std::string asText(const eng::DbValue& v) {
  const auto* s = std::get_if<std::string>(&v);
  return s ? *s : "";
}

// Each public method holds mutex_ from start to end, which keeps transactions and lastInsertId()
// from mixing with another thread's statements. The mutex is not recursive, so a public method
// must not call another one; shared work belongs in the private helpers, which expect the lock to
// be held. Failed SQL leaves through must() and rows() as a StoreError.
class SqliteExtras : public ExtrasStore {
 public:
  explicit SqliteExtras(const std::string& file) : db_(openSqliteStore(file, {std::begin(schema), std::end(schema)})) {}

  bool addPromoCode(const std::string& code, std::int64_t uses) override {
    std::lock_guard lock(mutex_);
    // RETURNING gives a row only when one was inserted. A code that exists already gives none, so
    // the answer is false and its uses stay unchanged.
    return !rows("INSERT INTO promo_codes (code, uses) VALUES (?1, ?2) ON CONFLICT DO NOTHING RETURNING code", code,
                 uses)
                .empty();
  }

  std::vector<PromoCode> promoCodes() override {
    std::lock_guard lock(mutex_);
    std::vector<PromoCode> list;
    // Counting in a subquery keeps codes nobody has redeemed in the list, with a count of 0.
    for (const auto& r : rows("SELECT c.code, c.uses, (SELECT count(*) FROM promo_redemptions r WHERE r.code = c.code)"
                              " FROM promo_codes c ORDER BY c.code"))
      list.push_back({asText(r[0]), asInt(r[1]), asInt(r[2])});
    return list;
  }

  std::int64_t redeemableCodes() override {
    std::lock_guard lock(mutex_);
    // A code with 3 uses counts while it has 2 redemptions and drops out at the third.
    return asInt(rows("SELECT count(*) FROM promo_codes c"
                      " WHERE c.uses > (SELECT count(*) FROM promo_redemptions r WHERE r.code = c.code)")
                     .at(0)
                     .at(0));
  }

  RedeemOutcome redeem(const std::string& code, const std::string& device) override {
    std::lock_guard lock(mutex_);
    // IMMEDIATE takes the write lock before the first read. The mutex guards only this object, so
    // without it another connection could take the last use between the count and the insert.
    must("BEGIN IMMEDIATE");
    try {
      RedeemOutcome outcome = redeemInTransaction(code, device);
      // Refusals commit too; they have written nothing, but the transaction must be closed.
      must("COMMIT");
      return outcome;
    } catch (...) {
      (void)db_.exec("ROLLBACK");
      // The caller sees the first error, as the rollback's own result is dropped. Without the
      // rollback the connection would stay inside the transaction and the next BEGIN would fail.
      throw;
    }
  }

  std::int64_t noteCodeCheck(const std::string& device, std::int64_t now, std::int64_t since) override {
    std::lock_guard lock(mutex_);
    // Clears old checks of all devices, not just this one, which keeps the table small. With since
    // at 6400, a check at 6399 goes and one at 6400 stays and is counted.
    must("DELETE FROM promo_checks WHERE at < ?1", since);
    must("INSERT INTO promo_checks (device, at) VALUES (?1, ?2)", device, now);
    // Runs after the insert, so the result is at least 1 when now is not before since.
    return asInt(rows("SELECT count(*) FROM promo_checks WHERE device = ?1 AND at >= ?2", device, since).at(0).at(0));
  }

  std::int64_t publishAnnouncement(const AnnouncementEntry& a) override {
    std::lock_guard lock(mutex_);
    // Retiring the old announcement and adding the new one succeed or fail together: a failed
    // insert leaves the old one current, and no other connection sees a moment without one.
    must("BEGIN IMMEDIATE");
    try {
      must("UPDATE announcements SET retired = 1 WHERE retired = 0");
      must("INSERT INTO announcements (title, text, image, button, ios_link, android_link, languages, picture)"
           " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
           a.title, a.text, a.image, a.button, a.iosLink, a.androidLink, a.languages, toBase64(a.picture));
      // Must be read before any other insert on this connection. The id and retired fields of the
      // argument are ignored, as the table supplies both.
      const std::int64_t id = db_.lastInsertId();
      must("COMMIT");
      return id;
    } catch (...) {
      (void)db_.exec("ROLLBACK");
      throw;
    }
  }

  bool retireAnnouncement() override {
    std::lock_guard lock(mutex_);
    // One row comes back for each announcement retired, so false means none was current.
    return !rows("UPDATE announcements SET retired = 1 WHERE retired = 0 RETURNING id").empty();
  }

  std::optional<AnnouncementEntry> currentAnnouncement() override {
    std::lock_guard lock(mutex_);
    // Picks the newest should more than one be unretired.
    auto found = readAnnouncements(rows(std::string(announcementColumns) + " WHERE retired = 0 ORDER BY id DESC LIMIT 1"));
    if (found.empty()) return std::nullopt;
    return found.front();
  }

  std::vector<AnnouncementEntry> announcements() override {
    std::lock_guard lock(mutex_);
    return readAnnouncements(rows(std::string(announcementColumns) + " ORDER BY id DESC"));
  }

  std::optional<std::string> announcementPicture(const std::string& image) override {
    std::lock_guard lock(mutex_);
    // Retired announcements are not excluded, so their pictures can still be fetched. When several
    // share an image name, the newest that has picture data wins.
    auto found = rows("SELECT picture FROM announcements WHERE image = ?1 AND picture <> '' ORDER BY id DESC LIMIT 1",
                      image);
    if (found.empty()) return std::nullopt;
    return fromBase64(asText(found[0][0]));
  }

  std::int64_t addGame(const GameListEntry& g) override {
    std::lock_guard lock(mutex_);
    // The table assigns the id; the one in g is not used.
    must("INSERT INTO games (name_en, name_ru, image, android, ios, icon) VALUES (?1, ?2, ?3, ?4, ?5, ?6)", g.nameEn,
         g.nameRu, g.image, g.android, g.ios, toBase64(g.icon));
    return db_.lastInsertId();
  }

  bool removeGame(std::int64_t id) override {
    std::lock_guard lock(mutex_);
    // False when no game had this id. AUTOINCREMENT does not hand out a removed id again, so old
    // rows in redirects can't come to mean another game.
    return !rows("DELETE FROM games WHERE id = ?1 RETURNING id", id).empty();
  }

  std::vector<GameListEntry> games() override {
    std::lock_guard lock(mutex_);
    std::vector<GameListEntry> list;
    // The icon column is not read here; gameIcon() fetches it by the image name.
    for (const auto& r : rows("SELECT id, name_en, name_ru, image, android, ios FROM games ORDER BY id"))
      list.push_back({asInt(r[0]), asText(r[1]), asText(r[2]), asText(r[3]), asText(r[4]), asText(r[5])});
    return list;
  }

  std::optional<std::string> gameIcon(const std::string& image) override {
    std::lock_guard lock(mutex_);
    // The image is matched without a file ending, which ExtrasService::gameIcon has already cut
    // off.
    auto found = rows("SELECT icon FROM games WHERE image = ?1 AND icon <> '' ORDER BY id DESC LIMIT 1", image);
    if (found.empty()) return std::nullopt;
    return fromBase64(asText(found[0][0]));
  }

  void noteRedirect(const std::string& device, std::int64_t toGame, const std::string& path) override {
    std::lock_guard lock(mutex_);
    // strftime returns text, but the column's INTEGER affinity stores it as a number of seconds
    // since the epoch.
    must("INSERT INTO redirects (device, to_game, path, at) VALUES (?1, ?2, ?3, strftime('%s', 'now'))", device,
         toGame, path);
  }

  ErrorFlags errorFlags() override {
    std::lock_guard lock(mutex_);
    // A flag without a row keeps the default that ErrorFlags gives it, and rows with other names
    // are ignored.
    ErrorFlags f;
    for (const auto& r : rows("SELECT name, value FROM error_flags")) {
      const bool on = asInt(r[1]) != 0;
      if (asText(r[0]) == "reports_ios") f.reportsIos = on;
      if (asText(r[0]) == "reports_android") f.reportsAndroid = on;
      if (asText(r[0]) == "screenshots") f.screenshots = on;
    }
    return f;
  }

  void setErrorFlags(const ErrorFlags& f) override {
    std::lock_guard lock(mutex_);
    // The names must match those errorFlags() compares with. Each is inserted the first time and
    // updated after that.
    for (const auto& [name, on] : {std::pair{"reports_ios", f.reportsIos}, {"reports_android", f.reportsAndroid},
                                   {"screenshots", f.screenshots}})
      must("INSERT INTO error_flags (name, value) VALUES (?1, ?2) ON CONFLICT (name) DO UPDATE SET value = ?2", name,
           on ? 1 : 0);
  }

  std::int64_t addErrorReport(const std::string& json, bool wantsScreenshot) override {
    std::lock_guard lock(mutex_);
    // The wish for a screenshot is stored with the report, so changing the flag later doesn't
    // alter which earlier reports may receive one.
    must("INSERT INTO error_reports (received_at, json, wants_screenshot) VALUES (strftime('%s', 'now'), ?1, ?2)", json,
         wantsScreenshot ? 1 : 0);
    return db_.lastInsertId();
  }

  bool attachScreenshot(std::int64_t id, const std::string& jpeg) override {
    std::lock_guard lock(mutex_);
    // The conditions sit in the UPDATE itself, so test and write are one step and a second upload
    // for the same report finds no row and gives false. An empty jpeg would leave the report still
    // waiting; errorUpload refuses bodies that short.
    return !rows("UPDATE error_reports SET screenshot = ?2 WHERE id = ?1 AND wants_screenshot = 1 AND screenshot = ''"
                 " RETURNING id",
                 id, toBase64(jpeg))
                .empty();
  }

  std::vector<ErrorReport> errorReports() override {
    std::lock_guard lock(mutex_);
    std::vector<ErrorReport> list;
    // A screenshot that can't be decoded is listed as empty, so one bad row doesn't spoil the
    // list.
    for (const auto& r : rows("SELECT id, received_at, json, wants_screenshot, screenshot FROM error_reports ORDER BY id"))
      list.push_back({asInt(r[0]), asInt(r[1]), asText(r[2]), asInt(r[3]) != 0, fromBase64(asText(r[4])).value_or("")});
    return list;
  }

 private:
  // The positions follow announcementColumns; the picture field is left at its default.
  static std::vector<AnnouncementEntry> readAnnouncements(const eng::DbRows& found) {
    std::vector<AnnouncementEntry> list;
    for (const auto& r : found)
      list.push_back({.id = asInt(r[0]), .title = asText(r[1]), .text = asText(r[2]), .image = asText(r[3]),
                      .button = asText(r[4]), .iosLink = asText(r[5]), .androidLink = asText(r[6]),
                      .languages = asText(r[7]), .retired = asInt(r[8]) != 0});
    return list;
  }

  // Must run inside redeem()'s transaction, since it reads first and writes on what it read. The
  // device's own redemption is tested before the limit, so a device that has used the code hears
  // alreadyRedeemedHere even when no uses are left.
  RedeemOutcome redeemInTransaction(const std::string& code, const std::string& device) {
    auto found = rows("SELECT uses FROM promo_codes WHERE code = ?1", code);
    if (found.empty()) return RedeemOutcome::unknownCode;
    if (!rows("SELECT 1 FROM promo_redemptions WHERE code = ?1 AND device = ?2", code, device).empty())
      return RedeemOutcome::alreadyRedeemedHere;
    // With uses at 2, one earlier redemption lets this through and two give usedUp.
    if (asInt(rows("SELECT count(*) FROM promo_redemptions WHERE code = ?1", code).at(0).at(0)) >= asInt(found[0][0]))
      return RedeemOutcome::usedUp;
    must("INSERT INTO promo_redemptions (code, device) VALUES (?1, ?2)", code, device);
    return RedeemOutcome::redeemed;
  }

  // For statements whose rows don't matter. The database reports failure in its result, so a bare
  // exec() would let an error pass unnoticed.
  template <class... Params>
  void must(std::string_view sql, const Params&... params) {
    if (const eng::DbResult<void> done = db_.exec(sql, params...); !done.ok())
      throw StoreError("sqlite: " + done.error().text);
  }
  // The query counterpart of must(): it throws on failure, so an empty result here means that no
  // row matched.
  template <class... Params>
  eng::DbRows rows(std::string_view sql, const Params&... params) {
    eng::DbResult<eng::DbRows> found = db_.query(sql, params...);
    if (!found.ok()) throw StoreError("sqlite: " + found.error().text);
    return std::move(found).value();
  }

  std::mutex mutex_;
  eng::Database db_;
};

}  // namespace

// SqliteExtras is local to this source file, so callers get it only through the ExtrasStore
// interface, and they own it.
std::unique_ptr<ExtrasStore> openSqliteExtras(const std::string& file) { return std::make_unique<SqliteExtras>(file); }

}  // namespace service
