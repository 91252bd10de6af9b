#pragma once
// Where the main menu's parts stand on a screen of W x H content units, in either orientation.
// A pure function of the screen, so the layout can be checked without drawing it.
#include <array>
#include <string>

namespace plenwick {

struct MenuLayoutInput {
  double W = 0, H = 0;
  double safeTop = 0, safeRight = 0, safeBottom = 0;  // insets in content units
};

struct MenuSpot {
  double x = 0, y = 0, scale = 1;
};

struct MenuPlacement {
  bool landscape = true;
  double sizeFactor = 1;      // the main buttons and their labels
  double spacingFactor = 1;   // the step between the main buttons
  std::string background;     // "images/main-menu-bg-hor" or "-vert"
  MenuSpot backgroundSpot;    // centred, scaled to cover the screen
  double backgroundWidth = 0, backgroundHeight = 0;
  MenuSpot logo, suits;
  std::array<MenuSpot, 3> buttons;      // start, collection, settings
  double rowY = 0;                      // the bottom row's line
  std::array<double, 4> socialX{};      // "tw", "fb", "vk", "info"
  double ourGamesX = 0, statX = 0, cupX = 0;
  double versionRight = 0, versionTop = 0;  // the version text's top right corner
};

MenuPlacement placeMenu(const MenuLayoutInput& in);

}  // namespace plenwick
