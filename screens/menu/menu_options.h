#pragma once
// What the app hands the main menu when it registers the scene: the maker's addresses (build
// settings), the settings screen behind its port, and the calls into the online modules.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/display.h"
#include "screens/menu/settings_screen_port.h"

namespace plenwick {

struct MakerLinks {
  std::string twitter, facebook, vk;  // opened by "tw", "fb" and "vk"
  std::string site;                   // shown on the About panel
};

// The menu's calls into the online modules. Each does nothing until its module is built; the
// menu calls them where and when they belong.
struct MenuOnlineSeams {
  // The rating prompt in the rate layer, when `rated` is 0 and more than 5 games were counted.
  std::function<void(eng::Group& rateLayer, const std::string& font, const std::string& storeId,
                     const std::string& gameWord)>
      showRatingPrompt;
  // Whether an announcement waits to be shown, and showing it in the overlay layer.
  std::function<bool()> announcementWaiting;
  std::function<void(eng::Group& overlayLayer)> showAnnouncement;
  // The more-games showcase in the settings layer, and its count of new games for the badge.
  std::function<void(eng::Group& settingsLayer)> openShowcase;
  std::function<int()> newGamesCount;
  // The promo-code button in the background layer at (x, y); its coupon opens in the rate layer.
  std::function<void(eng::Group& backgroundLayer, double x, double y, eng::Group& windowLayer)> addPromoCodeButton;
  // The support window (the rating prompt's "no" and the settings' "support" lead there).
  std::function<void(eng::Group& settingsLayer)> openSupportWindow;
  // Closes an open web pop-up (the support page or an announcement's link).
  std::function<void()> closeWebPopup;
  // Stores and sends the push token again (the notifications window, after the player agreed).
  std::function<void()> updatePushToken;
};

struct MenuOptions {
  MakerLinks links;
  std::string storeId;  // the app's identifier in its store, for the rating prompt
  // The platform game service's leaderboards screen ("cup", when signed in).
  std::function<void()> showLeaderboards;
  // Makes the settings screen the menu shows in its settings layer; without one the settings
  // button only gives its press feedback.
  std::function<std::unique_ptr<SettingsScreenPort>()> settingsScreen;
  MenuOnlineSeams online;
};

}  // namespace plenwick
