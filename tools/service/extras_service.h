#pragma once
// The endpoints of the app's online extras as plain functions of what a request brings, apart
// from HTTP: the promo-code gateway and the support page (with the announcements, the error
// reports and the game list beside them).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "tools/service/extras_store.h"
#include "tools/service/endpoints.h"

namespace service {

inline constexpr const char* redeemPath = "/mortle/redeem_gateway.php";
inline constexpr const char* supportPath = "/support/index.php";
inline constexpr const char* announcementsPath = "/announcements.php";
inline constexpr const char* announcementPicturesPath = "/announcements/";
inline constexpr const char* gameListPath = "/gamelist.php";
inline constexpr const char* gameIconsPath = "/games/";
inline constexpr const char* errorGatewayPath = "/ganvel/gateway.php";
inline constexpr const char* errorUploadPath = "/ganvel/uploader_error.php";

// How many code checks one device may make in an hour: enough for a player's typing slips,
// too few to try codes by the thousand.
inline constexpr std::int64_t kCodeChecksPerHour = 10;

class ExtrasService {
 public:
  using Clock = std::function<std::int64_t()>;  // seconds since the epoch
  ExtrasService(ExtrasStore& store, DigestKeys keys, Clock clock = {});

  Answer redeemGateway(std::string_view body);
  // The current announcement for the body's lang as JSON, or "" when there is none for it.
  Answer announcements(std::string_view body);
  // GET /announcements/NAME: that picture's bytes.
  Answer announcementPicture(const std::string& path);
  // get_banners: the showcase's list as a JSON array; redirect_save: a followed store link.
  Answer gameList(std::string_view body);
  // GET /games/NAME.png: that icon's bytes.
  Answer gameIcon(const std::string& path);
  // getErrorStatus: the report flags; logError: keeps the report, answers its upload id (0: no
  // screenshot wanted).
  Answer errorGateway(std::string_view body);
  // The screenshot of a report that waits for one: the JPEG as the body, its report's id in `id`.
  Answer errorUpload(const std::string& body, const std::map<std::string, std::string>& headers);
  // The support page for the query's lang, game, device_id and version.
  Answer supportPage(const std::map<std::string, std::string>& query);

 private:
  Answer checkAvailability(const FormFields& f);
  Answer checkCode(const FormFields& f);
  // Whether hash signs v + t + app with the device's id.
  bool signedBy(const FormFields& f, const std::string& v);

  ExtrasStore& store_;
  DigestKeys keys_;
  Clock clock_;
};

}  // namespace service
