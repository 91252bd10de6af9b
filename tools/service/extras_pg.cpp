// The extras' tables in the service's PostgreSQL database. The extras are asked far less often
// than the identity gateway, so one connection (re-opened when the server restarted) serves them.
#include <libpq-fe.h>

#include <memory>
#include <mutex>

#include "tools/service/base64.h"
#include "tools/service/extras_store.h"

namespace service {
namespace {

// IF NOT EXISTS lets each start run this again, but it leaves an existing table as it is: a column
// added here does not reach a database that already has the table. Pictures, icons and screenshots
// are TEXT because they are stored as base64. The key (code, device) allows one redemption of a
// code per device.
const char* const schema =
    "CREATE TABLE IF NOT EXISTS promo_codes (code TEXT PRIMARY KEY, uses BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS promo_redemptions (code TEXT NOT NULL, device TEXT NOT NULL,"
    " PRIMARY KEY (code, device));"
    "CREATE TABLE IF NOT EXISTS promo_checks (device TEXT NOT NULL, at BIGINT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS promo_checks_by_device ON promo_checks (device, at);"
    "CREATE TABLE IF NOT EXISTS announcements (id BIGSERIAL PRIMARY KEY, title TEXT NOT NULL,"
    " text TEXT NOT NULL, image TEXT NOT NULL, button TEXT NOT NULL, ios_link TEXT NOT NULL,"
    " android_link TEXT NOT NULL, languages TEXT NOT NULL, picture TEXT NOT NULL, retired INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS games (id BIGSERIAL PRIMARY KEY, name_en TEXT NOT NULL,"
    " name_ru TEXT NOT NULL, image TEXT NOT NULL, android TEXT NOT NULL, ios TEXT NOT NULL, icon TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS redirects (device TEXT NOT NULL, to_game BIGINT NOT NULL, path TEXT NOT NULL,"
    " at BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS error_flags (name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS error_reports (id BIGSERIAL PRIMARY KEY, received_at BIGINT NOT NULL,"
    " json TEXT NOT NULL, wants_screenshot INTEGER NOT NULL, screenshot TEXT NOT NULL DEFAULT '');";

// readAnnouncements reads these columns by position, so both must change together. The picture
// column is left out, which keeps lists from fetching the image data.
constexpr const char* announcementColumns =
    "SELECT id, title, text, image, button, ios_link, android_link, languages, retired FROM announcements";

constexpr const char* schemaLock = "7402";  // instances that start together set up one after another

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;
// Parameters travel to the server as text, numbers included.
std::string num(std::int64_t v) { return std::to_string(v); }

// Each public method locks mutex_ for its whole length, since one libpq connection must not be
// used by two threads at once and a transaction's statements must not mix with another call's. The
// private helpers expect the lock to be held; the mutex is not recursive, so they must not call a
// public method. Failed statements surface as StoreError.
class PgExtras : public ExtrasStore {
 public:
  explicit PgExtras(std::string conninfo) : conninfo_(std::move(conninfo)) {
    std::lock_guard lock(mutex_);
    connect();
    run("SELECT pg_advisory_lock($1)", {schemaLock});
    // PQexec is called directly because the schema is many statements, and PQexecParams, which run
    // uses, accepts one. Without a BEGIN the statements of one string form a single transaction,
    // so a failure leaves no half-made schema.
    Result r(PQexec(conn_, schema), &PQclear);
    const bool ok = PQresultStatus(r.get()) == PGRES_COMMAND_OK;
    // The message is copied before the unlock, as the next command on the connection replaces it.
    // Throwing waits until after the unlock, so other instances are not held up.
    const std::string why = PQerrorMessage(conn_);
    run("SELECT pg_advisory_unlock($1)", {schemaLock});
    if (!ok) throw StoreError("postgresql: " + why);
  }
  ~PgExtras() override {
    if (conn_) PQfinish(conn_);
  }

  bool addPromoCode(const std::string& code, std::int64_t uses) override {
    std::lock_guard lock(mutex_);
    // RETURNING gives a row just when the insert happened; for an existing code DO NOTHING returns
    // none and keeps its uses.
    Result r = run("INSERT INTO promo_codes (code, uses) VALUES ($1, $2) ON CONFLICT DO NOTHING RETURNING code",
                   {code, num(uses)});
    return PQntuples(r.get()) > 0;
  }

  std::vector<PromoCode> promoCodes() override {
    std::lock_guard lock(mutex_);
    Result r = run("SELECT c.code, c.uses, (SELECT count(*) FROM promo_redemptions r WHERE r.code = c.code)"
                   " FROM promo_codes c ORDER BY c.code");
    std::vector<PromoCode> list;
    for (int i = 0; i < PQntuples(r.get()); ++i) list.push_back({text(r, i, 0), integer(r, i, 1), integer(r, i, 2)});
    return list;
  }

  // Counts the codes that still have a use left. A code with 3 uses and 3 redemptions is not
  // counted, one with 2 redemptions is.
  std::int64_t redeemableCodes() override {
    std::lock_guard lock(mutex_);
    Result r = run("SELECT count(*) FROM promo_codes c"
                   " WHERE c.uses > (SELECT count(*) FROM promo_redemptions r WHERE r.code = c.code)");
    return integer(r, 0, 0);
  }

  RedeemOutcome redeem(const std::string& code, const std::string& device) override {
    std::lock_guard lock(mutex_);
    run("BEGIN");
    try {
      RedeemOutcome outcome = redeemInTransaction(code, device);
      // Refusals commit as well: they have written nothing, and the commit releases the row lock.
      run("COMMIT");
      return outcome;
    } catch (...) {
      // Sent with PQexec rather than run, so that a failing rollback does not throw in place of
      // the original exception.
      PQclear(PQexec(conn_, "ROLLBACK"));
      throw;
    }
  }

  // Drops the checks of all devices older than since, adds this one and returns the device's count
  // with this one included. With since 100, earlier checks at 90, 100 and 150 and now 200, the one
  // at 90 is deleted and the answer is 3.
  std::int64_t noteCodeCheck(const std::string& device, std::int64_t now, std::int64_t since) override {
    std::lock_guard lock(mutex_);
    run("DELETE FROM promo_checks WHERE at < $1", {num(since)});
    run("INSERT INTO promo_checks (device, at) VALUES ($1, $2)", {device, num(now)});
    return integer(run("SELECT count(*) FROM promo_checks WHERE device = $1 AND at >= $2", {device, num(since)}), 0, 0);
  }

  std::int64_t publishAnnouncement(const AnnouncementEntry& a) override {
    std::lock_guard lock(mutex_);
    run("BEGIN");
    try {
      // one current announcement, whichever instance publishes
      run("LOCK TABLE announcements IN EXCLUSIVE MODE");
      run("UPDATE announcements SET retired = 1 WHERE retired = 0");
      Result r = run("INSERT INTO announcements (title, text, image, button, ios_link, android_link, languages, picture)"
                     " VALUES ($1, $2, $3, $4, $5, $6, $7, $8) RETURNING id",
                     {a.title, a.text, a.image, a.button, a.iosLink, a.androidLink, a.languages, toBase64(a.picture)});
      run("COMMIT");
      // The result is held in the client's memory, so the id can be read after the commit.
      return integer(r, 0, 0);
    } catch (...) {
      PQclear(PQexec(conn_, "ROLLBACK"));
      throw;
    }
  }

  bool retireAnnouncement() override {
    std::lock_guard lock(mutex_);
    // The returned rows are the ones changed, so none means there was nothing current.
    return PQntuples(run("UPDATE announcements SET retired = 1 WHERE retired = 0 RETURNING id").get()) > 0;
  }

  std::optional<AnnouncementEntry> currentAnnouncement() override {
    std::lock_guard lock(mutex_);
    // The temporary string lives until the end of the full expression, so its c_str() stays valid
    // while run uses it.
    auto found = readAnnouncements(
        run((std::string(announcementColumns) + " WHERE retired = 0 ORDER BY id DESC LIMIT 1").c_str()));
    if (found.empty()) return std::nullopt;
    return found.front();
  }

  std::vector<AnnouncementEntry> announcements() override {
    std::lock_guard lock(mutex_);
    return readAnnouncements(run((std::string(announcementColumns) + " ORDER BY id DESC").c_str()));
  }

  std::optional<std::string> announcementPicture(const std::string& image) override {
    std::lock_guard lock(mutex_);
    // Retired announcements are searched too, so their picture can still be fetched by name. When
    // several share a name, the newest with a picture wins.
    Result r = run("SELECT picture FROM announcements WHERE image = $1 AND picture <> '' ORDER BY id DESC LIMIT 1",
                   {image});
    if (PQntuples(r.get()) == 0) return std::nullopt;
    return fromBase64(text(r, 0, 0));
  }

  std::int64_t addGame(const GameListEntry& g) override {
    std::lock_guard lock(mutex_);
    Result r = run("INSERT INTO games (name_en, name_ru, image, android, ios, icon) VALUES ($1, $2, $3, $4, $5, $6)"
                   " RETURNING id",
                   {g.nameEn, g.nameRu, g.image, g.android, g.ios, toBase64(g.icon)});
    return integer(r, 0, 0);
  }

  bool removeGame(std::int64_t id) override {
    std::lock_guard lock(mutex_);
    // An id that is not in the table deletes nothing and gives false.
    return PQntuples(run("DELETE FROM games WHERE id = $1 RETURNING id", {num(id)}).get()) > 0;
  }

  std::vector<GameListEntry> games() override {
    std::lock_guard lock(mutex_);
    Result r = run("SELECT id, name_en, name_ru, image, android, ios FROM games ORDER BY id");
    std::vector<GameListEntry> list;
    // The values fill GameListEntry by position. Five of them are texts, so a changed order of
    // fields or columns would compile and swap them silently. The icon is not read here; gameIcon
    // fetches it.
    for (int i = 0; i < PQntuples(r.get()); ++i)
      list.push_back({integer(r, i, 0), text(r, i, 1), text(r, i, 2), text(r, i, 3), text(r, i, 4), text(r, i, 5)});
    return list;
  }

  std::optional<std::string> gameIcon(const std::string& image) override {
    std::lock_guard lock(mutex_);
    // Icons are found by image name, not by game id: a later game with the same name and an icon
    // of its own supplies the icon for both.
    Result r = run("SELECT icon FROM games WHERE image = $1 AND icon <> '' ORDER BY id DESC LIMIT 1", {image});
    if (PQntuples(r.get()) == 0) return std::nullopt;
    return fromBase64(text(r, 0, 0));
  }

  void noteRedirect(const std::string& device, std::int64_t toGame, const std::string& path) override {
    std::lock_guard lock(mutex_);
    // The time is taken from the database server's clock, so instances on different machines share
    // one clock.
    run("INSERT INTO redirects (device, to_game, path, at) VALUES ($1, $2, $3, extract(epoch from now())::bigint)",
        {device, num(toGame), path});
  }

  ErrorFlags errorFlags() override {
    std::lock_guard lock(mutex_);
    Result r = run("SELECT name, value FROM error_flags");
    // A flag without a row keeps the default that ErrorFlags gives it, and a row with another name
    // is ignored.
    ErrorFlags f;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
      const bool on = integer(r, i, 1) != 0;
      if (text(r, i, 0) == "reports_ios") f.reportsIos = on;
      if (text(r, i, 0) == "reports_android") f.reportsAndroid = on;
      if (text(r, i, 0) == "screenshots") f.screenshots = on;
    }
    return f;
  }

  void setErrorFlags(const ErrorFlags& f) override {
    std::lock_guard lock(mutex_);
    // These names are the keys errorFlags compares with, so they must be spelled alike in both.
    // Each flag is a statement of its own, inserted the first time and updated after that.
    for (const auto& [name, on] : {std::pair{"reports_ios", f.reportsIos}, {"reports_android", f.reportsAndroid},
                                   {"screenshots", f.screenshots}})
      run("INSERT INTO error_flags (name, value) VALUES ($1, $2) ON CONFLICT (name) DO UPDATE SET value = $2",
          {name, on ? "1" : "0"});
  }

  std::int64_t addErrorReport(const std::string& json, bool wantsScreenshot) override {
    std::lock_guard lock(mutex_);
    // The screenshot column is not named, so it starts as the empty text that attachScreenshot
    // looks for.
    Result r = run("INSERT INTO error_reports (received_at, json, wants_screenshot)"
                   " VALUES (extract(epoch from now())::bigint, $1, $2) RETURNING id",
                   {json, wantsScreenshot ? "1" : "0"});
    return integer(r, 0, 0);
  }

  bool attachScreenshot(std::int64_t id, const std::string& jpeg) override {
    std::lock_guard lock(mutex_);
    // Condition and write are one statement, so of two uploads for a report one is stored. False
    // covers an unknown id, a report that wants no screenshot and one that already has it.
    return PQntuples(run("UPDATE error_reports SET screenshot = $2 WHERE id = $1 AND wants_screenshot = 1"
                         " AND screenshot = '' RETURNING id",
                         {num(id), toBase64(jpeg)})
                         .get()) > 0;
  }

  std::vector<ErrorReport> errorReports() override {
    std::lock_guard lock(mutex_);
    Result r = run("SELECT id, received_at, json, wants_screenshot, screenshot FROM error_reports ORDER BY id");
    std::vector<ErrorReport> list;
    // Each screenshot is decoded into memory. Text that is not valid base64 becomes an empty
    // screenshot, which the admin commands treat as none.
    for (int i = 0; i < PQntuples(r.get()); ++i)
      list.push_back({integer(r, i, 0), integer(r, i, 1), text(r, i, 2), integer(r, i, 3) != 0,
                      fromBase64(text(r, i, 4)).value_or("")});
    return list;
  }

 private:
  // The column numbers 0 to 8 follow announcementColumns. picture is not set, so entries from here
  // do not carry the image.
  static std::vector<AnnouncementEntry> readAnnouncements(const Result& r) {
    std::vector<AnnouncementEntry> list;
    for (int i = 0; i < PQntuples(r.get()); ++i)
      list.push_back({.id = integer(r, i, 0), .title = text(r, i, 1), .text = text(r, i, 2), .image = text(r, i, 3),
                      .button = text(r, i, 4), .iosLink = text(r, i, 5), .androidLink = text(r, i, 6),
                      .languages = text(r, i, 7), .retired = integer(r, i, 8) != 0});
    return list;
  }

  // The order of the checks decides the answer. With uses 1 and device A having redeemed, A asking
  // again gets alreadyRedeemedHere, while B gets usedUp. The row lock has to be taken before the
  // count: a second caller then waits for the first one's commit and counts its redemption. Must
  // run between the BEGIN and COMMIT of redeem, as the lock ends with the transaction.
  RedeemOutcome redeemInTransaction(const std::string& code, const std::string& device) {
    // the code's row lock orders two instances redeeming its last use
    Result found = run("SELECT uses FROM promo_codes WHERE code = $1 FOR UPDATE", {code});
    if (PQntuples(found.get()) == 0) return RedeemOutcome::unknownCode;
    if (PQntuples(run("SELECT 1 FROM promo_redemptions WHERE code = $1 AND device = $2", {code, device}).get()) > 0)
      return RedeemOutcome::alreadyRedeemedHere;
    if (integer(run("SELECT count(*) FROM promo_redemptions WHERE code = $1", {code}), 0, 0) >= integer(found, 0, 0))
      return RedeemOutcome::usedUp;
    run("INSERT INTO promo_redemptions (code, device) VALUES ($1, $2)", {code, device});
    return RedeemOutcome::redeemed;
  }

  void connect() {
    conn_ = PQconnectdb(conninfo_.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
      // PQconnectdb returns an object even for a failed attempt, and it has to be freed. The
      // message belongs to that object, so it is copied first; the nullptr makes the next run
      // connect anew.
      std::string why = PQerrorMessage(conn_);
      PQfinish(conn_);
      conn_ = nullptr;
      throw StoreError("cannot connect to PostgreSQL: " + why);
    }
    // Silences the notices that IF NOT EXISTS raises for tables that are already there.
    PQclear(PQexec(conn_, "SET client_min_messages = warning"));
  }

  // Runs one statement, with params filling $1, $2 and so on, and returns its result or throws
  // StoreError.
  Result run(const char* sql, const std::vector<std::string>& params = {}) {
    if (!conn_) connect();
    // libpq notices a lost connection when a statement fails on it, so that call throws and the
    // next one reconnects here. If the reset fails too, the statement below reports it.
    if (PQstatus(conn_) == CONNECTION_BAD) PQreset(conn_);
    std::vector<const char*> values;
    // The pointers refer to the strings in params, which outlive the call. Each value ends at its
    // first zero byte, which is why binary data is passed as base64.
    for (const std::string& p : params) values.push_back(p.c_str());
    // No parameter types are given, so the server infers them from the statement; the final 0 asks
    // for results as text, which text and integer rely on.
    Result r(PQexecParams(conn_, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0),
             &PQclear);
    ExecStatusType status = PQresultStatus(r.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
      throw StoreError(std::string("postgresql: ") + PQerrorMessage(conn_));
    return r;
  }
  // Copies the value, because the pointer from PQgetvalue is valid just as long as the result.
  static std::string text(const Result& r, int row, int col) { return PQgetvalue(r.get(), row, col); }
  static std::int64_t integer(const Result& r, int row, int col) { return std::stoll(PQgetvalue(r.get(), row, col)); }

  std::string conninfo_;
  std::mutex mutex_;
  // Null until connect succeeds and again after a failed attempt; otherwise owned here and closed
  // by the destructor.
  PGconn* conn_ = nullptr;
};

}  // namespace

// Connects and creates the tables before it returns, so an unreachable database shows here as a
// StoreError and not at the first request.
std::unique_ptr<ExtrasStore> openPgExtras(const std::string& conninfo) { return std::make_unique<PgExtras>(conninfo); }

}  // namespace service
