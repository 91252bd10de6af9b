#pragma once
// What the main menu needs of the settings screen. The menu owns the port (it is given one
// when it is built) and calls it; the settings screen implements it.
#include <string>

#include "engine/core/display.h"

namespace plenwick {

class SettingsScreenPort {
 public:
  virtual ~SettingsScreenPort() = default;
  // Builds the settings screen into `group` (the menu's settings layer) with the typeface
  // `font`, and slides it in. The screen sets `cur_app_state` to AppState::SettingsList while
  // its list shows and to SettingsChoices while a value page shows.
  virtual void show(eng::Group& group, const std::string& font) = 0;
  // Takes the screen down at once, without its slide (the menu is being rebuilt).
  virtual void remove() = 0;
  // The back key while the screen shows: state 4 slides the value page back (state 3), state 3
  // slides the screen out (state 1). The menu calls it and leaves the state to the screen.
  virtual void back() = 0;
  // Whether the screen is showing.
  virtual bool open() const = 0;
  // The screen took another size: an open settings screen is laid out again for it, on the page
  // it showed.
  virtual void fitScreen() {}
};

}  // namespace plenwick
