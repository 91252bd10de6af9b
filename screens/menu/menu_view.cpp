/*
 * Draws the front of the main menu into a layer supplied by the caller and can fetch its pictures
 * beforehand. readMenuAhead and buildMenuFront take their file names from the same helpers, so
 * what is read ahead is what gets drawn, as long as placement and language stay the same.
 * buildMenuFront adds the background first, then the title, the buttons and last the small texts.
 * Nothing is remembered here between calls: positions come from the MenuPlacement, the rest from
 * the app context.
 */
#include "screens/menu/menu_view.h"

#include <utility>

#include "screens/menu/menu_tuning.h"
#include "modules/tamberlo/display_helpers.h"
#include "card_art/asset_list.h"
#include "engine/core/runtime.h"
#include "l10n/translation.h"
#include "modules/tamberlo/tamberlo.h"
#include "storage/game_database.h"
#include "storage/settings_store.h"

namespace plenwick {

namespace {

namespace t = menu_tuning;

// The three main buttons: translation key and action, top to bottom.
struct MainEntry {
  const char* key;
  std::function<void()> MenuActions::*action;
};
// The actions are pointers to members, so the table can be constant and buildMenuFront applies
// each one to the MenuActions it was given. The index of an entry also selects its place in
// p.buttons, so reordering the rows moves the buttons.
const MainEntry kMainEntries[3] = {{"start_game", &MenuActions::startGame},
                                   {"collection_caps", &MenuActions::openCollection},
                                   {"settings", &MenuActions::openSettings}};

constexpr const char* kMainButtonPicture = "images/main-menu-btn.png";

std::string backgroundPicture(const MenuPlacement& p) { return p.background + ".jpg"; }

std::string logoPicture(const AppContext& app) {
  // English is the fallback twice: while no translation is loaded, and when the current language
  // has no title logo of its own.
  std::string logoName = art::titleLogo(app.translation ? app.translation->lang() : "en");
  if (logoName.empty()) logoName = art::titleLogo("en");
  return logoName + ".png";
}

std::string suitRowPicture() { return std::string(art::kSuitRow) + ".png"; }

void buildBackground(AppContext& app, eng::Group& layer, const MenuPlacement& p) {
  tamberlo::Display& display = app.tamberlo->display();
  auto bg = display.newImageRect(&layer, backgroundPicture(p), p.backgroundWidth, p.backgroundHeight);
  bg->name = "menu background";
  bg->x = p.backgroundSpot.x;
  bg->y = p.backgroundSpot.y;
  tamberlo::setScale(*bg, p.backgroundSpot.scale);
}

void buildTitle(AppContext& app, eng::Group& layer, const MenuPlacement& p) {
  tamberlo::Display& display = app.tamberlo->display();
  auto logo = display.newImageRect(&layer, logoPicture(app), t::kLogoWidth, t::kLogoHeight);
  logo->name = "title logo";
  logo->x = p.logo.x;
  logo->y = p.logo.y;
  auto suits = display.newImageRect(&layer, suitRowPicture(), t::kSuitRowWidth, t::kSuitRowHeight);
  suits->name = "suit row";
  suits->x = p.suits.x;
  suits->y = p.suits.y;
  tamberlo::setScale(*suits, p.suits.scale);
}

void buildVersion(AppContext& app, eng::Group& layer, const MenuPlacement& p) {
  const eng::DeviceFacts& device = app.rt.device();
  if (device.appVersion.empty()) return;
  // Version 1.2 on android in English reads "Version: 1.2 A/en". Every platform other than android
  // gets "i", and without a translation the text ends at the slash.
  const std::string text = "Version: " + device.appVersion + " " + (device.platform == "android" ? "A" : "i") + "/" +
                           (app.translation ? app.translation->lang() : "");
  auto version = app.tamberlo->display().newText(
      &layer, text, p.versionRight, p.versionTop, {app.fontsBase.serifBold, t::kVersionSize, 0, eng::TextAlign::Right});
  version->name = "version";
  // The anchor is the top right corner, so a longer version text grows to the left and keeps its
  // distance from the screen's edge.
  version->anchorX = 1;
  version->anchorY = 0;
}

// The stores say when they cannot write: the player should know that progress is not kept.
void buildStorageNotice(AppContext& app, eng::Group& layer, const MenuPlacement& p) {
  const std::string notice = storageNotice(app);
  if (notice.empty()) return;
  auto text = app.tamberlo->display().newText(&layer, notice, t::kNoticeLeftMargin, p.versionTop,
                                              {app.fontsBase.serifBold, t::kNoticeSize, 0, eng::TextAlign::Left});
  text->name = "storage notice";
  // Mirrors the version text: same top, but anchored at the left, so the notice grows towards the
  // middle.
  text->anchorX = 0;
  text->anchorY = 0;
  text->fill = {1.0, 0.85, 0.55, 1};
}

}  // namespace

MenuPlacement placeMenuNow(AppContext& app) {
  const eng::SafeArea safe = app.rt.safeAreaContent();
  return placeMenu({app.screen.W, app.screen.H, safe.top, safe.right, safe.bottom});
}

void readMenuAhead(AppContext& app) {
  // The background's name depends on the placement and the logo's on the language, so both must be
  // settled before this call for the prefetch to be of use.
  const MenuPlacement p = placeMenuNow(app);
  app.rt.images().prefetch({backgroundPicture(p), logoPicture(app), suitRowPicture(), kMainButtonPicture});
}

std::string storageNotice(const AppContext& app) {
  // Either store may be absent. The settings store is asked first and its notice wins, so the
  // player sees one notice even when both stores report trouble.
  if (app.settingsModule && !app.settingsModule->storageNotice().empty()) return app.settingsModule->storageNotice();
  if (app.db_storage && !app.db_storage->storageNotice().empty()) return app.db_storage->storageNotice();
  return {};
}

std::vector<MenuButton> buildMenuFront(AppContext& app, eng::Group& layer, const MenuPlacement& p,
                                       const MenuActions& actions) {
  buildBackground(app, layer, p);
  buildTitle(app, layer, p);
  std::vector<MenuButton> buttons;
  // The same factor goes into the button's size, label and margin, so a label keeps its proportion
  // to its button: at 0.8 all of them shrink by a fifth.
  const double w = t::kMainButtonWidth * p.sizeFactor, h = t::kMainButtonHeight * p.sizeFactor;
  const eng::TextStyle style{app.fontsBase.serifBold, t::kMainLabelSize * p.sizeFactor, 0, eng::TextAlign::Center};
  for (int i = 0; i < 3; ++i) {
    const MainEntry& e = kMainEntries[i];
    buttons.push_back(makeLabelledButton(app, layer, e.key, kMainButtonPicture, p.buttons[i].x, p.buttons[i].y,
                                         w, h, app.text(e.key), style, t::kMainLabelMargin * p.sizeFactor,
                                         actions.*(e.action)));
  }
  buildVersion(app, layer, p);
  buildStorageNotice(app, layer, p);
  return buttons;
}

}  // namespace plenwick
