/*
 * Builds, shows and removes the menu's panels, of which one is open at a time. showAbout and
 * showStats both start with openFrame, which empties the shared layer and puts up the shade and
 * window, then add their contents and finish with fadeIn. The layer owns the display objects; the
 * class keeps weak references to the panel and headings, plus the list of buttons. close fades the
 * layer and empties it afterwards, so opening a panel must first cancel such a fade.
 */
#include "screens/menu/panels.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "screens/menu/about_credits.h"
#include "screens/menu/menu_tuning.h"
#include "modules/tamberlo/display_helpers.h"
#include "engine/core/events.h"
#include "engine/core/runtime.h"
#include "modules/tamberlo/tamberlo.h"

namespace plenwick {

namespace {

namespace t = menu_tuning;

constexpr const char* kGold = "FFD36B";
constexpr const char* kCream = "F6E7C8";

std::shared_ptr<eng::Text> label(AppContext& app, eng::Group& parent, const std::string& text, double x, double y,
                                 double size, const char* hex, bool embossed = false) {
  eng::TextStyle style{app.fontsBase.serifBold, size, 0, eng::TextAlign::Center};
  tamberlo::Display& display = app.tamberlo->display();
  // Inside this function t is the text object and hides the namespace alias of the same name.
  auto t = embossed ? display.newEmbossedText(&parent, text, x, y, style) : display.newText(&parent, text, x, y, style);
  tamberlo::hexColor(*t, hex);
  return t;
}

int currentYear(std::int64_t epochSeconds) {
  // The year is taken in UTC, so around New Year it can differ from the player's calendar. tm_year
  // counts from 1900: 125 stands for 2025.
  std::time_t s = static_cast<std::time_t>(epochSeconds);
  std::tm tm{};
  gmtime_r(&s, &tm);
  return tm.tm_year + 1900;
}

// The four headings read at one size: all shrink alike until neighbours keep a gap and the outer
// ones stay inside the window (two-line headings would run into the window's ornament above).
void fitStatsHeadings(const std::vector<std::shared_ptr<eng::Text>>& captions) {
  // Starting at 1 means headings only ever shrink. The list must not be empty and must run from
  // left to right, since its front and back are measured against the window's edges.
  double scale = 1;
  const double edge = t::kStatsWidth / 2 - t::kStatsHeadingEdge;
  // x is measured from the window's centre. With edge 220, a heading at -150 has 70 units to its
  // left; if it is 160 wide it needs 80, so the scale becomes 70 / 80 = 0.875.
  scale = std::min(scale, (captions.front()->x + edge) / (captions.front()->width() / 2));
  scale = std::min(scale, (edge - captions.back()->x) / (captions.back()->width() / 2));
  for (std::size_t i = 0; i + 1 < captions.size(); ++i) {
    // Two headings 100 apart with a gap of 10 have 90 units to share. At widths 120 and 80 their
    // facing halves take 100, which gives a scale of 0.9.
    const double room = captions[i + 1]->x - captions[i]->x - t::kStatsHeadingGap;
    scale = std::min(scale, room / ((captions[i]->width() + captions[i + 1]->width()) / 2));
  }
  for (const auto& c : captions) c->xScale = c->yScale = scale;
}

}  // namespace

// Adding games - 1 before the whole-number division rounds up: 3 wins in 7 give (300 + 6) / 7 =
// 43. As a result 199 wins in 200 already show 100.
StatsFigures readStats(SettingsPort& settings) {
  StatsFigures f;
  f.deals = asInt(settings.get("deals"));
  f.games = asInt(settings.get("games"));
  f.wins = asInt(settings.get("wins"));
  // the ceiling of wins / games x 100, in whole numbers so 3 in 7 reads 43
  if (f.games > 0) f.percent = (f.wins * 100 + f.games - 1) / f.games;
  return f;
}

void resetStats(SettingsPort& settings) {
  const SettingName counters[] = {"games", "wins", "deals", "vegas_score"};
  for (SettingName key : counters) settings.set(key, std::int64_t{0});
  settings.set("lastGame", std::string());
}

std::shared_ptr<eng::Group> MenuPanels::openFrame(const std::string& kind, double dim, const std::string& picture,
                                                  double w, double h, double scale) {
  tamberlo::Display& display = app_.tamberlo->display();
  // A panel that is still closing has a fade whose completion empties this layer. It has to be
  // cancelled before the new panel goes in, or it would wipe that panel out.
  app_.rt.tweens().cancelAll(&layer_);
  layer_.removeAll();
  // A cancelled fade leaves the layer partly transparent, so full opacity is restored here.
  layer_.alpha = 1;
  buttons_.clear();
  kind_ = kind;
  app_.cur_app_state = AppState::Window;

  auto panel = display.newGroup(&layer_);
  panel->name = kind + " panel";
  panel_ = panel;
  auto dark = display.newRect(panel.get(), app_.screen.W / 2, app_.screen.H / 2, app_.screen.W, app_.screen.H);
  dark->fill = {0, 0, 0, 1};
  dark->alpha = dim;
  // Returning true ends the event at the shade, so the menu beneath does not react. Touches and
  // taps arrive separately, hence two listeners.
  dark->addTouchListener([](eng::TouchEvent&) { return true; });
  dark->addTapListener([](eng::TapEvent&) { return true; });

  auto window = display.newGroup(panel.get());
  window->name = kind + " window";
  window->x = app_.screen.W / 2;
  window->y = app_.screen.H / 2;
  // The scale sits on the group, so everything placed in the window later shrinks along with its
  // picture. Its children use coordinates from the window's centre, with negative y upwards.
  window->xScale = window->yScale = scale;
  display.newImageRect(window.get(), picture, w, h);
  return window;
}

void MenuPanels::fadeIn() {
  // Called after the contents are in place, so they appear together. This fades the panel group,
  // whereas close fades the layer around it.
  if (auto panel = panel_.lock()) {
    panel->alpha = 0;
    app_.rt.tweens().to(panel, {{eng::Prop::Alpha, 1}}, {.time = t::kPanelFade});
  }
}

void MenuPanels::close() {
  // State, kind and buttons change at once, before the fade has run, so the app already counts as
  // being in the menu while the panel is still visible.
  app_.cur_app_state = AppState::Menu;
  kind_.clear();
  buttons_.clear();
  // The tween needs a shared pointer while the class holds only a reference, so the layer must
  // itself be owned by a shared_ptr.
  auto layer = std::static_pointer_cast<eng::Group>(layer_.shared_from_this());
  // The completion captures nothing and works on the object it is handed, so it does not depend on
  // this MenuPanels still existing. Opacity goes back to 1 to leave the empty layer ready for the
  // next panel.
  app_.rt.tweens().to(layer, {{eng::Prop::Alpha, 0}}, {.time = t::kPanelFade, .onComplete = [](eng::DisplayObject& o) {
                                                          auto& g = static_cast<eng::Group&>(o);
                                                          g.removeAll();
                                                          g.alpha = 1;
                                                        }});
}

void MenuPanels::forget() {
  // Unlike close, this leaves the layer and cur_app_state as they are.
  kind_.clear();
  buttons_.clear();
  panel_.reset();
}

// ---------------------------------------------------------------- About

void MenuPanels::showAbout() {
  app_.sounds.soundClick();
  const double scale = app_.screen.W > app_.screen.H ? 1 : t::kAboutPortraitScale;
  auto window = openFrame("about", t::kAboutDim, "images/big-popup-918x679.png", t::kAboutWidth, t::kAboutHeight, scale);
  buildCredits(*window, scale);

  tamberlo::Display& display = app_.tamberlo->display();
  auto closeButton = display.newImageRect(window.get(), "images/collection-close-btn.png", t::kCloseSide, t::kCloseSide);
  // The offsets are fractions of the window's size counted from its centre, so the button keeps to
  // its corner if the window's dimensions change.
  closeButton->x = t::kCloseRight * t::kAboutWidth;
  closeButton->y = -t::kCloseUp * t::kAboutHeight;
  attachPress(app_, closeButton, closeButton, [this] { close(); });
  buttons_.push_back({"close", closeButton, closeButton});
  fadeIn();
}

void MenuPanels::buildCredits(eng::Group& w, double) {
  namespace c = about_credits;
  tamberlo::Display& display = app_.tamberlo->display();
  fitWidth(*label(app_, w, app_.text("creators"), 0, -250, 46, kGold, true), 700);
  for (int i = 0; i < 3; ++i) {
    // three columns inside the window's inner gold line, 406 units either side of its centre
    const double x = (i - 1) * 265;
    // With a limit of 230, an outer column centred at 265 reaches 265 + 115 = 380, which stays
    // within the 406 of the gold line and leaves 35 between columns.
    fitWidth(*label(app_, w, c::kSections[i].heading, x, -170, 27, kGold), 230);
    for (int k = 0; k < 2; ++k)
      if (*c::kSections[i].lines[k]) fitWidth(*label(app_, w, c::kSections[i].lines[k], x, -128 + k * 34, 22, kCream), 230);
  }
  label(app_, w, c::kSoundSource, 0, -40, 17, kCream);
  label(app_, w, c::kSoundLicence, 0, -16, 17, kCream);
  if (auto logo = display.newImageRect(&w, c::kMakerLogo, c::kMakerLogoWidth, c::kMakerLogoHeight)) {
    logo->y = 95;
    tamberlo::setScale(*logo, 0.38);
  }
  label(app_, w, makerSite_, 0, 200, 24, kGold);
  const std::string years = std::to_string(c::kFirstYear) + "\u2013" + std::to_string(currentYear(app_.now()));
  label(app_, w, "\u00A9 " + years + " " + c::kMakerName, 0, 240, 20, kCream);
}

// ---------------------------------------------------------------- statistics

void MenuPanels::showStats() {
  app_.sounds.soundClick();
  auto window = openFrame("statistics", t::kStatsDim, "images/small-popup-486x335.png", t::kStatsWidth, t::kStatsHeight, 1);
  label(app_, *window, app_.text("statistics"), 0, -t::kStatsHeadingUp, t::kStatsHeadingSize, kGold, true);
  // Kept as a member so that the figures on display stay known after drawing; they are not
  // refreshed until showStats runs again.
  shown_ = readStats(app_.settings());
  buildStatsColumns(*window, shown_);
  buildStatsButtons(*window);
  fadeIn();
}

void MenuPanels::buildStatsColumns(eng::Group& w, const StatsFigures& f) {
  // The line is centred on the window, and the columns are offsets from its left end, so headings
  // and values move with it.
  const double lineY = -t::kStatsLineUp, left = -t::kStatsLineLength / 2;
  auto line = app_.rt.newLine(&w, left, lineY, left + t::kStatsLineLength, lineY);
  line->strokeWidth = 2;
  line->strokeColor = {1, 0.83f, 0.42f, 0.8f};
  const std::string headings[4] = {app_.text("stat_deals"), app_.text("stat_games"), app_.text("stat_wins"), "%"};
  const std::int64_t values[4] = {f.deals, f.games, f.wins, f.percent};
  std::vector<std::shared_ptr<eng::Text>> captions;
  // Built from left to right, the order fitStatsHeadings relies on. It runs after this loop
  // because one common scale needs the widths of all four.
  for (int i = 0; i < 4; ++i) {
    const double x = left + t::kStatsColumns[i];
    captions.push_back(label(app_, w, headings[i], x, lineY - t::kStatsCaptionUp, t::kStatsCaptionSize, kCream));
    captions.back()->name = "stat heading";
    label(app_, w, std::to_string(values[i]), x, lineY + t::kStatsValueDown, t::kStatsValueSize, kGold)->name =
        "stat value";
  }
  fitStatsHeadings(captions);
  headings_.assign(captions.begin(), captions.end());
}

void MenuPanels::buildStatsButtons(eng::Group& w) {
  eng::TextStyle style{app_.fontsBase.serifBold, t::kStatsButtonLabelSize, 0, eng::TextAlign::Center};
  auto add = [&](const char* key, double dx, std::function<void()> action) {
    buttons_.push_back(makeLabelledButton(app_, w, key, "images/btn-def.png", dx, t::kStatsButtonsDown,
                                          t::kStatsButtonWidth, t::kStatsButtonHeight, app_.text(key), style, 30,
                                          std::move(action)));
  };
  // The counters are cleared first because showStats reads the store again and rebuilds the whole
  // panel, this button included.
  add("reset", -t::kStatsButtonsApart, [this] {
    resetStats(app_.settings());
    showStats();  // plays the click
  });
  add("close", t::kStatsButtonsApart, [this] {
    app_.sounds.soundClick();
    close();
  });
}

}  // namespace plenwick
