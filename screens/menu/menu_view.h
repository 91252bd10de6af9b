#pragma once
// What `MainMenu` draws into the background layer: the background picture, the title logo of
// the current language with the suit row, the three main buttons, the bottom row (`showSocial`)
// and the version text.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/display.h"
#include "screens/menu/menu_button.h"
#include "screens/menu/menu_layout.h"
#include "context/app_context.h"

namespace plenwick {

struct MenuActions {
  std::function<void()> startGame, openCollection, openSettings;
  std::function<void(const std::string& rowName)> social;  // "tw", "fb", "vk", "info", "stat", "cup", "our-games"
};

// Where the menu goes on the screen as it is now.
MenuPlacement placeMenuNow(AppContext& app);

// Reads the largest pictures of the menu's front ahead, off the event thread, so that the menu
// shows without a stall after the intro.
void readMenuAhead(AppContext& app);

// Draws the background, title, main buttons and version text; returns the main buttons.
std::vector<MenuButton> buildMenuFront(AppContext& app, eng::Group& layer, const MenuPlacement& p,
                                       const MenuActions& actions);

// The notice of a store that cannot write ("" while progress is saved).
std::string storageNotice(const AppContext& app);

// `showSocial`: the bottom row in the background layer; `newGames` puts the badge on the
// more-games button when above 0. Returns the row's buttons.
std::vector<MenuButton> showSocial(AppContext& app, eng::Group& layer, const MenuPlacement& p,
                                   const MenuActions& actions, int newGames);

}  // namespace plenwick
