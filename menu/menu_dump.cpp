#include "menu/menu_dump.h"

namespace plenwick {

nlohmann::json dumpMenu(const MenuDumpInput& in) {
  nlohmann::json buttons = nlohmann::json::array();
  for (const auto& b : in.buttons)
    if (auto d = dumpButton(b); !d.is_null()) buttons.push_back(std::move(d));
  return {{"buttons", std::move(buttons)},
          {"panel", in.panels.dump()},
          {"lang", in.lang},
          {"textLanguage", in.textLanguage},
          {"landscape", in.landscape},
          {"settingsOpen", in.settingsOpen},
          {"quitPending", in.quitPending},
          {"quitRequested", in.quitRequested},
          {"storageNotice", in.storageNotice}};
}

}  // namespace plenwick
