#pragma once
// The menu's part of the automation's dump: its buttons and the open panel.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/dump_value.h"
#include "screens/menu/menu_button.h"
#include "screens/menu/panels.h"

namespace plenwick {

struct MenuDumpInput {
  const std::vector<MenuButton>& buttons;  // the main buttons and the bottom row
  const MenuPanels& panels;
  std::string lang;          // the language the menu was built with
  std::string textLanguage;  // the text engine's choice of CJK face
  bool landscape = false;
  bool settingsOpen = false;
  bool quitPending = false;  // the back key asked to quit; the app quits 500 ms later
  bool quitRequested = false;
  std::string storageNotice;  // shown while progress cannot be saved
};

eng::DumpValue dumpMenu(const MenuDumpInput& in);
// The dump as the app context's screen dumps hold it, over the input read afresh at each dump.
std::function<eng::DumpValue()> menuDumper(std::function<MenuDumpInput()> input);

}  // namespace plenwick
