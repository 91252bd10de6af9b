// The settings screen's part of the dump: the page shown, its list's scroll and its rows with
// what each shows, and where a test taps them.
#include <cmath>

#include <nlohmann/json.hpp>

#include "settings_screen/settings_screen.h"

namespace plenwick {

namespace {
// One decimal is kept: 12.34 becomes 12.3 and 12.36 becomes 12.4.
double round1(double v) { return std::round(v * 10) / 10; }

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

nlohmann::json rowDump(const SettingsRow& row, const eng::Bounds& frame) {
  nlohmann::json j;
  j["kind"] = kindName(row.kind);
  j["title"] = row.title ? row.title->text() : "";
  if (row.entry) j["key"] = row.entry->key;
  j["value"] = row.value ? nlohmann::json(row.value->text()) : nlohmann::json(nullptr);
  j["switch"] = row.knob ? nlohmann::json(row.switchOn ? 1 : 0) : nlohmann::json(nullptr);
  j["locked"] = row.locked;
  j["tick"] = row.ticked;
  if (row.picture) j["picture"] = row.picture->dumpName();
  const eng::Bounds b = row.background->contentBounds();
  j["x"] = round1((b.xMin + b.xMax) / 2);
  j["y"] = round1((b.yMin + b.yMax) / 2);
  // wholly inside the list's frame, so a tap on its middle reaches it
  j["visible"] = b.yMin >= frame.yMin - 0.5 && b.yMax <= frame.yMax + 0.5;
  return j;
}
}  // namespace

nlohmann::json settingsDump(const SettingsScreen::View& view) {
  nlohmann::json j;
  j["page"] = view.leaving ? "leaving" : view.page == SettingsScreen::Page::List ? "list" : "choices";
  j["idle"] = view.idle;
  j["header"] = {{"title", view.header}, {"x", round1(view.headerSpot.x)}, {"y", round1(view.headerSpot.y)}};
  if (view.list) {
    j["scrollOffset"] = round1(view.list->scrollOffset());
    j["maxScroll"] = round1(view.list->maxScroll());
  }
  nlohmann::json rows = nlohmann::json::array();
  if (view.rows)
    for (const auto& row : *view.rows) rows.push_back(rowDump(row, view.listFrame));
  j["rows"] = std::move(rows);
  return j;
}

std::function<eng::DumpValue()> settingsDumper(const SettingsScreen& screen) {
  return [&screen] { return eng::DumpValue(settingsDump(screen.view())); };
}

}  // namespace plenwick
