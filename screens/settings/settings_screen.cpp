// The settings screen shown and taken down, and what the dump reads of it (its pages are built in
// settings_pages.cpp; each row's press and what it does are in settings_answers.cpp).
#include "screens/settings/settings_screen.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "modules/tamberlo/timer_registry.h"
#include "screens/settings/settings_tuning.h"

namespace plenwick {

namespace t = settings_tuning;

namespace {
// show and takeDown must use the same key, or the dump would outlast the screen.
constexpr const char* kDumpMember = "settings";
constexpr const char* kSystemFont = "PTSans";  // the text engine's own choice when none is given
}  // namespace

SettingsScreen::SettingsScreen(AppContext& app, SettingsLinks links) : app_(app), links_(std::move(links)) {}

// A screen destroyed while shown still cancels its tweens and removes its dump, both of which go
// through the app context, so that must outlive the screen.
SettingsScreen::~SettingsScreen() {
  if (built_) takeDown();
}

// `group` must be owned by a shared_ptr, for shared_from_this. Font, language and insets are set
// before build, which reads them.
void SettingsScreen::show(eng::Group& group, const std::string& font) {
  if (built_) takeDown();
  layer_ = std::static_pointer_cast<eng::Group>(group.shared_from_this());
  group.removeAll();
  font_ = font.empty() ? kSystemFont : font;
  const SettingValue lang = app_.settings().get("lang");
  // A language setting that holds no text falls back to English.
  lang_ = isText(lang) ? asText(lang) : "en";
  inset_ = app_.rt.safeAreaContent();
  app_.cur_app_state = AppState::SettingsList;
  built_ = true;
  leaving_ = false;
  page_ = Page::List;

  build(group);
  // build leaves the cover and pages in their final state, as fitScreen needs; here they are set
  // back to where the opening animation starts.
  cover_->alpha = 0;
  pages_->x = app_.screen.W;  // it slides in from the right
  slideTo(0);
  app_.rt.tweens().to(cover_, {{eng::Prop::Alpha, t::kCoverAlpha}},
                      {.time = t::kSlideMs, .easing = eng::Easing::InOutCubic});
  app_.screenDumps[kDumpMember] = settingsDumper(*this);
}

// Both page structs must be empty on entry, because buildList appends its rows.
void SettingsScreen::build(eng::Group& group) {
  group.removeAll();
  eng::Runtime& rt = app_.rt;
  cover_ = rt.newRect(&group, app_.screen.W / 2, app_.screen.H / 2, app_.screen.W, app_.screen.H);
  cover_->fill = {0, 0, 0, 1};
  cover_->alpha = t::kCoverAlpha;
  pages_ = rt.newGroup(&group);
  buildPage(listPage_, 0, app_.text("settings"));
  buildList();
  buildPage(choicesPage_, app_.screen.W, "");  // its title is set when a choices page opens
}

// Does nothing on the way out or once the menu's layer is gone.
void SettingsScreen::fitScreen() {
  auto layer = layer_.lock();
  if (!open() || !layer) return;
  // Read before the pages are reset, since the lists go with them.
  const double listOffset = listPage_.list->scrollOffset(), choicesOffset = choicesPage_.list->scrollOffset();
  eng::TweenService& tweens = app_.rt.tweens();
  tweens.cancelAll(pages_.get());
  tweens.cancelAll(cover_.get());
  // Left set, it would keep busy() true and the rows and headers waiting.
  sliding_ = false;
  pressed_.reset();
  listPage_ = {};
  choicesPage_ = {};
  inset_ = app_.rt.safeAreaContent();  // in content units, which a new window size rescales
  build(*layer);
  listPage_.list->scrollTo(listOffset);
  pages_->x = 0;
  app_.cur_app_state = AppState::SettingsList;
  if (page_ == Page::Choices) {
    // buildChoices scrolls to the ticked row, so the old offset has to be restored after it.
    buildChoices(openEntryRow_);
    choicesPage_.list->scrollTo(choicesOffset);
    // On a width of 400 pages_ goes to -400, which brings the choices page from 400 to 0.
    pages_->x = -app_.screen.W;
    app_.cur_app_state = AppState::SettingsChoices;
  }
}

// Tweens and the timer are cancelled while their targets still exist, then the objects are let go.
// Calling it twice does no harm, as each pointer is tested.
void SettingsScreen::takeDown() {
  eng::TweenService& tweens = app_.rt.tweens();
  if (pages_) tweens.cancelAll(pages_.get());
  if (cover_) tweens.cancelAll(cover_.get());
  if (backPending_) app_.timers().cancel(backPending_);
  backPending_.reset();
  listPage_ = {};
  choicesPage_ = {};
  pressed_.reset();
  if (auto layer = layer_.lock()) layer->removeAll();
  pages_.reset();
  cover_.reset();
  built_ = leaving_ = sliding_ = false;
  // A state some other screen has set meanwhile is left alone.
  if (showsSettings(app_.cur_app_state)) app_.cur_app_state = AppState::Menu;
  app_.screenDumps.erase(kDumpMember);
}

// The view points into the screen's own rows and list, so it must be used before the pages are
// next rebuilt or taken down. With nothing built its pointers to the list and header parts are
// null and the defaults stand.
SettingsScreen::View SettingsScreen::view() const {
  View v;
  v.page = page_;
  v.leaving = leaving_;
  const ListPage& shown = page_ == Page::List ? listPage_ : choicesPage_;
  v.rows = &shown.rows;
  v.list = shown.list.get();
  // A list still scrolling also counts as not idle, because its rows' positions are changing.
  v.idle = !busy() && !(shown.list && shown.list->moving());
  v.header = shown.title ? shown.title->text() : "";
  if (shown.header) {
    const eng::Bounds h = shown.header->contentBounds();
    v.headerSpot = {(h.xMin + h.xMax) / 2, (h.yMin + h.yMax) / 2};
  }
  // The two bounds are joined: an arrow from 10 to 30 and a title from 150 to 250 give 10 to 250.
  if (shown.arrow && shown.title) {
    const eng::Bounds a = shown.arrow->contentBounds(), t = shown.title->contentBounds();
    v.headerInk = {std::min(a.xMin, t.xMin), std::min(a.yMin, t.yMin), std::max(a.xMax, t.xMax),
                   std::max(a.yMax, t.yMax)};
  }
  if (shown.list) v.listFrame = shown.list->frame()->contentBounds();
  return v;
}

}  // namespace plenwick
