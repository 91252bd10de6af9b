#pragma once
// What the service keeps for the app's online extras (promo codes, announcements, error
// reports, the game list), beside the identity store and with the same two backends. Every
// method is safe from several request threads; a storage fault throws StoreError.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/service/service_store.h"

namespace service {

struct PromoCode {
  std::string code;
  std::int64_t uses = 1;      // how many devices may redeem it
  std::int64_t redeemed = 0;  // how many did
};

enum class RedeemOutcome { redeemed, alreadyRedeemedHere, usedUp, unknownCode };

// One announcement: the texts, an optional picture (its file name and bytes), an optional button
// and a link per store platform, and the languages it is for ("" all, else "de,fr,pt-BR").
struct AnnouncementEntry {
  std::int64_t id = 0;
  std::string title, text, image, button, iosLink, androidLink, languages;
  std::string picture;  // the picture file's bytes
  bool retired = false;
};

// One game of the showcase's list: its titles, its icon (file base name and bytes) and its store pages.
struct GameListEntry {
  std::int64_t id = 0;
  std::string nameEn, nameRu, image, android, ios;
  std::string icon;  // the icon file's bytes
};

// Which error reports the app sends.
struct ErrorFlags {
  bool reportsIos = false, reportsAndroid = false, screenshots = false;
};

struct ErrorReport {
  std::int64_t id = 0;
  std::int64_t receivedAt = 0;
  std::string json;        // as the app sent it
  bool wantsScreenshot = false;
  std::string screenshot;  // the JPEG's bytes, "" until uploaded
};

class ExtrasStore {
 public:
  virtual ~ExtrasStore() = default;

  // False when the code exists already (it keeps its uses).
  virtual bool addPromoCode(const std::string& code, std::int64_t uses) = 0;
  virtual std::vector<PromoCode> promoCodes() = 0;
  // The number of codes some device may still redeem.
  virtual std::int64_t redeemableCodes() = 0;
  // Redeems the code for the device, once per device and up to the code's uses, in one transaction.
  virtual RedeemOutcome redeem(const std::string& code, const std::string& device) = 0;
  // Records one code check of the device at `now` and returns how many it made since `since`.
  virtual std::int64_t noteCodeCheck(const std::string& device, std::int64_t now, std::int64_t since) = 0;

  // Retires the current announcement and publishes this one; returns its id.
  virtual std::int64_t publishAnnouncement(const AnnouncementEntry& entry) = 0;
  // Retires the current announcement; false when there was none.
  virtual bool retireAnnouncement() = 0;
  // The announcement not retired, if any (without its picture's bytes).
  virtual std::optional<AnnouncementEntry> currentAnnouncement() = 0;
  // Every announcement, newest first (without pictures).
  virtual std::vector<AnnouncementEntry> announcements() = 0;
  // The bytes of the newest announcement picture of that file name.
  virtual std::optional<std::string> announcementPicture(const std::string& image) = 0;

  // The showcase's list, in the order added (without icons); adding returns the entry's id.
  virtual std::int64_t addGame(const GameListEntry& entry) = 0;
  virtual bool removeGame(std::int64_t id) = 0;
  virtual std::vector<GameListEntry> games() = 0;
  virtual std::optional<std::string> gameIcon(const std::string& image) = 0;
  virtual ErrorFlags errorFlags() = 0;
  virtual void setErrorFlags(const ErrorFlags& flags) = 0;
  // Keeps a report; returns its id.
  virtual std::int64_t addErrorReport(const std::string& json, bool wantsScreenshot) = 0;
  // Attaches the screenshot to a report that waits for one; false for any other id.
  virtual bool attachScreenshot(std::int64_t reportId, const std::string& jpeg) = 0;
  virtual std::vector<ErrorReport> errorReports() = 0;
  // Records that a device followed an entry's store link.
  virtual void noteRedirect(const std::string& device, std::int64_t toGame, const std::string& path) = 0;
};

// The store beside the identity store the options chose: the same SQLite file, or the same
// PostgreSQL database.
std::unique_ptr<ExtrasStore> openSqliteExtras(const std::string& file);
std::unique_ptr<ExtrasStore> openPgExtras(const std::string& conninfo);

}  // namespace service
