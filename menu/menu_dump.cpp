/*
 * Describes the menu on screen as JSON: its buttons, the open panel and the scene's state flags.
 * dumpMenu and MenuPanels::dump both pass their buttons through dumpButton and drop the null
 * results, so the lists hold only buttons that still exist.
 */
#include "menu/menu_dump.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "modules/tamberlo/object_extras.h"

namespace plenwick {

nlohmann::json dumpButton(const MenuButton& b) {
  // The button holds weak references, so one whose objects are gone or removed gives null.
  // Otherwise x and y are the centre of its bounds: edges at 100 and 180 give 140.
  auto pushed = b.pushed.lock();
  auto face = b.face.lock();
  if (!pushed || !face || pushed->isRemoved()) return nullptr;
  const eng::Bounds box = pushed->contentBounds();
  return {{"name", b.name}, {"x", (box.xMin + box.xMax) / 2}, {"y", (box.yMin + box.yMax) / 2}, {"locked", tamberlo::lockFlag(*face).value_or(false)}};
}

nlohmann::json MenuPanels::dump() const {
  if (kind_.empty()) return nullptr;
  nlohmann::json j{{"kind", kind_}, {"buttons", nlohmann::json::array()}};
  for (const auto& b : buttons_)
    if (auto d = dumpButton(b); !d.is_null()) j["buttons"].push_back(d);
  if (kind_ == "statistics")
    j["values"] = {{"deals", shown_.deals}, {"games", shown_.games}, {"wins", shown_.wins}, {"percent", shown_.percent}};
  return j;
}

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

std::function<eng::DumpValue()> menuDumper(std::function<MenuDumpInput()> input) {
  // The input function runs at each dump, so the result shows the current state.
  return [input = std::move(input)] { return eng::DumpValue(dumpMenu(input())); };
}

}  // namespace plenwick
