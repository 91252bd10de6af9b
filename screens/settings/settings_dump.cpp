// The settings screen's part of the dump: the page shown, its list's scroll and its rows with
// what each shows, and where a test taps them.
#include <algorithm>
#include <cmath>

#include "engine/core/dump_value.h"
#include "screens/settings/settings_screen.h"

namespace plenwick {

namespace {
// Halves round away from zero: 12.34 gives 12.3 and 12.35, as 123.5, gives 12.4.
double round1(double v) { return std::round(v * 10) / 10; }

// Band leaves the switch by its break, so the return after it also serves any kind without a case.
const char* kindName(SettingsRow::Kind kind) {
  switch (kind) {
    case SettingsRow::Kind::Entry:
      return "entry";
    case SettingsRow::Kind::Choice:
      return "choice";
    case SettingsRow::Kind::Band:
      break;
  }
  return "band";
}

// Leaving is tested first and hides which page is on its way out.
const char* pageName(const SettingsScreen::View& view) {
  if (view.leaving) return "leaving";
  return view.page == SettingsScreen::Page::List ? "list" : "choices";
}

// The row must have its group and background, which are read unchecked; RowBuilder::row makes
// both. Other parts may be null.
eng::DumpValue rowDump(const SettingsRow& row, const eng::Bounds& frame) {
  eng::DumpValue j = eng::DumpValue::object()
                         .set("kind", kindName(row.kind))
                         .set("title", row.title ? row.title->text() : "");
  // A band has no entry and so no key at all, while a missing value or switch is written as null.
  if (row.entry) j.set("key", row.entry->key);
  j.set("value", row.value ? eng::DumpValue(row.value->text()) : eng::DumpValue(nullptr))
      .set("switch", row.knob ? eng::DumpValue(row.switchOn ? 1 : 0) : eng::DumpValue(nullptr))
      .set("locked", row.locked)
      .set("tick", row.ticked);
  if (row.picture) j.set("picture", row.picture->dumpName());
  // how far its texts and pictures reach across the screen
  double left = 1e9, right = -1e9;
  // The limits start crossed, so a row with nothing to measure keeps left above right and gets no
  // ink members.
  for (const auto& part : row.group->children()) {
    const eng::Kind k = part->kind();
    // The background and highlight are rects across the whole width and would hide the real reach
    // of the texts. A tick that is hidden does not count either.
    if ((k != eng::Kind::Text && k != eng::Kind::Image && k != eng::Kind::Sprite) || !part->isVisible) continue;
    const eng::Bounds pb = part->contentBounds();
    left = std::min(left, pb.xMin), right = std::max(right, pb.xMax);
  }
  if (left <= right) j.set("inkLeft", round1(left)).set("inkRight", round1(right));
  // The background gives the row's middle. Half a unit of slack absorbs rounding: with a frame
  // ending at 400, a row ending at 400.4 is visible and one ending at 400.6 is not.
  const eng::Bounds b = row.background->contentBounds();
  j.set("x", round1((b.xMin + b.xMax) / 2))
      .set("y", round1((b.yMin + b.yMax) / 2))
      // wholly inside the list's frame, so a tap on its middle reaches it
      .set("visible", b.yMin >= frame.yMin - 0.5 && b.yMax <= frame.yMax + 0.5);
  return j;
}
}  // namespace

eng::DumpValue settingsDump(const SettingsScreen::View& view) {
  eng::DumpValue j = eng::DumpValue::object()
                         .set("page", pageName(view))
                         .set("idle", view.idle)
                         .set("header", eng::DumpValue::object()
                                            .set("title", view.header)
                                            .set("x", round1(view.headerSpot.x))
                                            .set("y", round1(view.headerSpot.y))
                                            .set("ink", eng::DumpValue::array()
                                                            .push(round1(view.headerInk.xMin))
                                                            .push(round1(view.headerInk.yMin))
                                                            .push(round1(view.headerInk.xMax))
                                                            .push(round1(view.headerInk.yMax))));
  // Without a list both scroll members are left out, but rows is still written, as an empty array
  // if need be.
  if (view.list) {
    j.set("scrollOffset", round1(view.list->scrollOffset())).set("maxScroll", round1(view.list->maxScroll()));
  }
  eng::DumpValue rows = eng::DumpValue::array();
  if (view.rows)
    for (const auto& row : *view.rows) rows.push(rowDump(row, view.listFrame));
  j.set("rows", std::move(rows));
  return j;
}

// The function holds a reference to the screen, so it must not be called after the screen is gone;
// SettingsScreen::takeDown erases it from the screen dumps for that reason.
std::function<eng::DumpValue()> settingsDumper(const SettingsScreen& screen) {
  return [&screen] { return settingsDump(screen.view()); };
}

}  // namespace plenwick
