/*
 * Builds the modules that talk to the game service and ties them to the menu and the settings
 * screen. The constructor hands each module the device facts and host it needs and starts those
 * with work to do at launch. The menu and settings then reach the modules through callbacks filled
 * in here, and a dump registered with the context reports their state. The callbacks and the dump
 * hold a pointer to this object, so it must outlive their use.
 */
#include "startup/online_extras.h"

#include "context/app_context.h"
#include "engine/core/runtime.h"
#include "screens/menu/menu_options.h"
#include "modules/announcement/announcement.h"
#include "modules/errorlogger/error_logger.h"
#include "modules/our-games/showcase.h"
#include "modules/rategame/rate_game.h"
#include "modules/redeem_codes/redeem_codes.h"
#include "screens/settings/locked_actions.h"
#include "startup/build_settings.h"
#include "startup/online_modules.h"

namespace plenwick {

// Linux and Windows have no store page here and get the maker's site; other platforms get their
// store's page.
std::string ratingPageFor(const std::string& platform, const std::string& storeId, const std::string& makerSite) {
  if (platform == "linux" || platform == "win32") return makerSite;
  return storePageFor(platform, storeId);
}

// The context's device identifiers and appID are read while the modules are built, so they must be
// set before this runs.
OnlineExtras::OnlineExtras(AppContext& app, const OnlineOptions& options) : app_(app) {
  const BuildSettings& b = buildSettings();
  const eng::DeviceFacts& device = app.rt.device();
  // A host given in the options replaces the built-in one for all the modules below.
  const std::string mainHost = options.serviceHost.value_or(b.mainHost);
  // Must come before the rating module, which is given this page; fillSettingsLinks uses it again
  // later.
  storePage_ = ratingPageFor(device.platform, b.storeId, b.makerSite);
  errorLogger_ = std::make_unique<errorlogger::ErrorLogger>(
      app, errorlogger::ErrorLoggerFacts{.mainHost = mainHost,
                                         .platform = device.platform,
                                         .appName = device.appName,
                                         .appVersion = device.appVersion,
                                         .model = device.model,
                                         .pixelWidth = device.pixelWidth,
                                         .pixelHeight = device.pixelHeight,
                                         .temporary = app.rt.folders().temporary});
  // Started before the other modules are built, so the logger is already running while they start
  // up.
  errorLogger_->start();
  rateGame_ = std::make_unique<rategame::RateGame>(
      app, rategame::RateFacts{.mainHost = mainHost,
                               .uiLanguage = device.uiLanguage,
                               .supportDeviceId = device.platform == "android" ? app.device_id : app.device_id_network,
                               .appVersion = device.appVersion,
                               .storePage = storePage_,
                               .hasWebView = false});
  redeemCodes_ = std::make_unique<redeem_codes::RedeemCodes>(
      app, redeem_codes::RedeemFacts{.mainHost = mainHost,
                                     .platform = device.platform,
                                     .uiLanguage = device.uiLanguage,
                                     .deviceIdNetwork = app.device_id_network,
                                     .appID = app.appID,
                                     .digest = {b.digestP1, b.digestP2, b.digestP3}});
  announcement_ = std::make_unique<announcement::Announcement>(
      app, announcement::AnnouncementFacts{.mainHost = mainHost,
                                           .platform = device.platform,
                                           .locale = device.uiLanguage,
                                           .appName = device.appName,
                                           .documents = app.rt.folders().documents,
                                           .caches = app.rt.folders().caches});
  announcement_->checkAnnouncement();
  showcase_ = std::make_unique<our_games::Showcase>(
      app, our_games::ShowcaseFacts{.mainHost = mainHost,
                                    .platform = device.platform,
                                    .uiLanguage = device.uiLanguage,
                                    .appName = device.appName,
                                    .deviceIdNetwork = app.device_id_network,
                                    .documents = app.rt.folders().documents,
                                    .caches = app.rt.folders().caches});
  showcase_->refreshAtStart();
  app.screenDumps["online"] = [this] { return dump(); };
}

// Runs before the members are destroyed, so the context has no dump left that would call into
// modules already gone.
OnlineExtras::~OnlineExtras() { app_.screenDumps.erase("online"); }

// The fonts are read from the context when a callback runs, not when it is filled in. The last
// argument of rateGame_->show picks the mode: false here for the rating prompt, true in
// fillSettingsLinks for support.
void OnlineExtras::fillMenuSeams(MenuOnlineSeams& seams) {
  seams.showRatingPrompt = [this](eng::Group& layer, const std::string& font, const std::string& storeId,
                                  const std::string& gameWord) { rateGame_->show(layer, font, storeId, gameWord, false); };
  seams.closeWebPopup = [this] { rateGame_->closeWebPopup(); };
  seams.openShowcase = [this](eng::Group& layer) { showcase_->show(layer, app_.fontsBase.serifBold); };
  seams.newGamesCount = [this] { return showcase_->counter(); };
  seams.announcementWaiting = [this] { return announcement_->waiting(); };
  seams.showAnnouncement = [this](eng::Group& overlay) { announcement_->show(overlay, app_.fontsBase.serifBold); };
  seams.addPromoCodeButton = [this](eng::Group& background, double x, double y, eng::Group& windowLayer) {
    redeemCodes_->show(background, x, y, windowLayer);
  };
}

void OnlineExtras::fillSettingsLinks(SettingsLinks& links) {
  links.storePage = storePage_;
  const std::string storeId = buildSettings().storeId;
  // Keeps its own copy of the store identifier, as the local one ends with this method. The root
  // group is dereferenced at the call, so it must exist by the time support is opened.
  links.openSupport = [this, storeId] {
    // the support mode draws nothing; the root group stands in for a layer
    rateGame_->show(*app_.rootGroup, app_.fontsBase.sans, storeId, "plenwick", true);
  };
}

// Asks each module for its state at the moment of the call; redeem codes appear under "coupon" and
// the error logger under "errorReports", names that readers of the dump depend on.
eng::DumpValue OnlineExtras::dump() const {
  return eng::DumpValue::object()
      .set("rate", rateGame_->dump())
      .set("coupon", redeemCodes_->dump())
      .set("announcement", announcement_->dump())
      .set("showcase", showcase_->dump())
      .set("errorReports", errorLogger_->dump());
}

}  // namespace plenwick
