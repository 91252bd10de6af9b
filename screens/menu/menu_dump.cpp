/*
 * Turns the menu's live objects into a value tree, read at the moment of the dump. Buttons and
 * headings are reached through weak pointers, so whatever has gone is skipped instead of being
 * kept alive. The main buttons and the open panel's buttons go through the same helper.
 */
#include "screens/menu/menu_dump.h"

#include <utility>

#include "modules/tamberlo/object_extras.h"

namespace plenwick {

std::optional<eng::DumpValue> dumpButton(const MenuButton& b) {
  auto pushed = b.pushed.lock();
  auto face = b.face.lock();
  // An object can be off the display while something still owns it, so a successful lock is not
  // enough.
  if (!pushed || !face || pushed->isRemoved()) return std::nullopt;
  const eng::Bounds box = pushed->contentBounds();
  // The centre comes from the bounds: edges at 100 and 300 give x 200. A face without a lock flag
  // reads as unlocked.
  return eng::DumpValue::object()
      .set("name", b.name)
      .set("x", (box.xMin + box.xMax) / 2)
      .set("y", (box.yMin + box.yMax) / 2)
      .set("locked", tamberlo::lockFlag(*face).value_or(false));
}

namespace {

// Buttons that are gone leave no placeholder, so positions in the list may not match those in the
// vector.
eng::DumpValue dumpButtons(const std::vector<MenuButton>& buttons) {
  eng::DumpValue list = eng::DumpValue::array();
  for (const auto& b : buttons)
    if (auto d = dumpButton(b)) list.push(std::move(*d));
  return list;
}

}  // namespace

// An empty kind means no panel is open and gives null; the statistics figures and headings are
// added only for that kind.
eng::DumpValue MenuPanels::dump() const {
  if (kind_.empty()) return nullptr;
  eng::DumpValue j = eng::DumpValue::object().set("kind", kind_).set("buttons", dumpButtons(buttons_));
  if (kind_ == "statistics")
    j.set("values", eng::DumpValue::object()
                        .set("deals", shown_.deals)
                        .set("games", shown_.games)
                        .set("wins", shown_.wins)
                        .set("percent", shown_.percent));
  if (kind_ == "statistics") {
    auto boundsOf = [](const eng::DisplayObject& o) {
      const eng::Bounds b = o.contentBounds();
      return eng::DumpValue::array().push(b.xMin).push(b.yMin).push(b.xMax).push(b.yMax);
    };
    eng::DumpValue headings = eng::DumpValue::array();
    for (const auto& weak : headings_)
      if (auto h = weak.lock())
        headings.push(
            eng::DumpValue::object().set("text", h->text()).set("scale", h->xScale).set("bounds", boundsOf(*h)));
    j.set("headings", std::move(headings));
    // The count and group tests must come before the cast. The bounds are those of the first child
    // of the panel's second child, and the key is left out when either is absent.
    if (auto panel = panel_.lock(); panel && panel->numChildren() > 1 && panel->child(1)->isGroup()) {
      const auto& window = static_cast<const eng::Group&>(*panel->child(1));
      if (window.numChildren() > 0) j.set("window", boundsOf(*window.child(0)));
    }
  }
  return j;
}

eng::DumpValue dumpMenu(const MenuDumpInput& in) {
  return eng::DumpValue::object()
      .set("buttons", dumpButtons(in.buttons))
      .set("panel", in.panels.dump())
      .set("lang", in.lang)
      .set("textLanguage", in.textLanguage)
      .set("landscape", in.landscape)
      .set("settingsOpen", in.settingsOpen)
      .set("quitPending", in.quitPending)
      .set("quitRequested", in.quitRequested)
      .set("storageNotice", in.storageNotice);
}

std::function<eng::DumpValue()> menuDumper(std::function<MenuDumpInput()> input) {
  // The input is called again for each dump, so what it captures must live as long as the returned
  // function is in use.
  return [input = std::move(input)] { return dumpMenu(input()); };
}

}  // namespace plenwick
