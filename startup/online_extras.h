#pragma once
// The online extras around the menu: the rating prompt with its support page, promo codes,
// announcements, the more-games showcase, the error
// reporter, and the seams of
// the menu and the settings screen that lead to them. One lives for the whole run; the dump's
// "online" member shows their windows.
#include <memory>
#include <string>

#include "engine/core/dump_value.h"

namespace plenwick {

struct AppContext;
struct MenuOnlineSeams;
struct SettingsLinks;
struct OnlineOptions;
namespace rategame {
class RateGame;
}
namespace redeem_codes {
class RedeemCodes;
}
namespace announcement {
class Announcement;
}
namespace our_games {
class Showcase;
}
namespace errorlogger {
class ErrorLogger;
}

class OnlineExtras {
 public:
  // Starts the error reporter's status request, the announcement check and the showcase's refresh.
  OnlineExtras(AppContext& app, const OnlineOptions& options);
  ~OnlineExtras();

  // The menu's calls into the extras.
  void fillMenuSeams(MenuOnlineSeams& seams);
  // The settings screen's "rate" and "support" rows.
  void fillSettingsLinks(SettingsLinks& links);
  eng::DumpValue dump() const;

 private:
  AppContext& app_;
  std::string storePage_;
  std::unique_ptr<rategame::RateGame> rateGame_;
  std::unique_ptr<redeem_codes::RedeemCodes> redeemCodes_;
  std::unique_ptr<announcement::Announcement> announcement_;
  std::unique_ptr<our_games::Showcase> showcase_;
  std::unique_ptr<errorlogger::ErrorLogger> errorLogger_;
};

// Where the store rating leads: the store's page on a phone or a Mac, the maker's site on a
// desktop that has no store of this app.
std::string ratingPageFor(const std::string& platform, const std::string& storeId, const std::string& makerSite);

}  // namespace plenwick
