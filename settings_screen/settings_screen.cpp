// The settings screen built: its list page and choices page, each row wired to its press, and
// taken down (what a press does is in settings_answers.cpp).
#include "settings_screen/settings_screen.h"

#include "engine/core/runtime.h"
#include "l10n/translation.h"
#include "modules/tamberlo/timer_registry.h"
#include "settings_screen/settings_tuning.h"
#include "storage/settings_store.h"

namespace plenwick {

namespace t = settings_tuning;

namespace {
constexpr const char* kBackImage = "modules/settings/images/back.png";
// show() registers the dump under this name and takeDown() erases it, so both must use the same
// one.
constexpr const char* kDumpMember = "settings";
constexpr const char* kSystemFont = "PTSans";  // the text engine's own choice when none is given

// Only the integer 1 counts: a text "1" or any other number reads as off, or as still locked.
bool readsOne(const SettingValue& v) { return isInt(v) && asInt(v) == 1; }
}  // namespace

SettingsScreen::SettingsScreen(AppContext& app, SettingsLinks links) : app_(app), links_(std::move(links)) {}

// Row and header listeners, the dump and a waiting return to the list all refer to this object, so
// a built screen must be taken down before it goes.
SettingsScreen::~SettingsScreen() {
  if (built_) takeDown();
}

// An empty key means there is no lock. Otherwise the key names a flag in the settings, and the row
// stays locked until that flag reads 1.
bool SettingsScreen::isLocked(const std::string& key) const {
  return !key.empty() && !readsOne(app_.settings().get(key));
}

// Takes font_ and lang_ as they are now, so it must be called after show() has set them.
RowBuilder SettingsScreen::rowBuilder() const {
  return RowBuilder(app_.rt, app_.cardArt, {app_.settingsModule->settingsPrefs(), font_, lang_, app_.screen.W});
}

// Builds the whole screen anew each time, taking down one that is still up. Font and language are
// settled first because the pages are built with them. Both pages stand side by side in pages_,
// and moving that one group is what shows either: with a width of 768 its x is 768 off to the
// right, 0 at the list and -768 at the choices.
void SettingsScreen::show(eng::Group& group, const std::string& font) {
  if (built_) takeDown();
  // The group must already be owned by a shared pointer. It is locked again before use in
  // takeDown(), as it may be gone by then.
  layer_ = std::static_pointer_cast<eng::Group>(group.shared_from_this());
  group.removeAll();
  font_ = font.empty() ? kSystemFont : font;
  const SettingValue lang = app_.settings().get("lang");
  lang_ = isText(lang) ? asText(lang) : "en";
  app_.cur_app_state = t::kStateList;
  built_ = true;
  leaving_ = false;
  page_ = Page::List;

  eng::Runtime& rt = app_.rt;
  // Made before the pages, so that it lies beneath them and dims only what is behind the screen.
  cover_ = rt.newRect(&group, app_.screen.W / 2, app_.screen.H / 2, app_.screen.W, app_.screen.H);
  cover_->fill = {0, 0, 0, 1};
  cover_->alpha = 0;
  pages_ = rt.newGroup(&group);
  pages_->x = app_.screen.W;  // it slides in from the right
  buildPage(listPage_, 0, app_.text("settings"));
  buildList();
  buildPage(choicesPage_, app_.screen.W, "");  // its title is set when a choices page opens

  slideTo(0);
  // Takes as long as the slide, so the menu is fully dimmed just as the list arrives.
  rt.tweens().to(cover_, {{eng::Prop::Alpha, t::kCoverAlpha}},
                 {.time = t::kSlideMs, .easing = eng::Easing::InOutCubic});
  app_.screenDumps[kDumpMember] = settingsDumper(*this);
}

// The header's listener keeps a reference to page and compares its address, so page must be
// listPage_ or choicesPage_ itself, never a temporary. The order of creation is the order of
// drawing: the background, then the list, then the header over it, so that scrolled rows pass
// beneath the header.
void SettingsScreen::buildPage(ListPage& page, double left, const std::string& title) {
  eng::Runtime& rt = app_.rt;
  const SettingsPrefs& prefs = app_.settingsModule->settingsPrefs();
  page.group = rt.newGroup(pages_.get());
  page.group->x = left;
  auto background = rt.newRect(page.group.get(), app_.screen.W / 2, app_.screen.H / 2, app_.screen.W, app_.screen.H);
  background->fill = colour(prefs.window_bg);
  background->addTouchListener([](eng::TouchEvent&) { return true; });  // the menu below takes no touch
  page.list = std::make_unique<eng::ScrollView>(rt, *page.group, 0, t::kHeaderHeight,
                                                eng::ScrollViewParams{.width = app_.screen.W,
                                                                      .height = app_.screen.H - t::kHeaderHeight,
                                                                      .friction = t::kListFriction,
                                                                      .handOverDistance = t::kHandOverDistance});
  page.header = rt.newRect(page.group.get(), app_.screen.W / 2, t::kHeaderHeight / 2, app_.screen.W, t::kHeaderHeight);
  page.header->fill = colour(prefs.header_bg);
  page.header->name = "settingsHeader";
  // Each page has its own header, and one answers only while its page is the one shown: the list's
  // leaves the screen, the choices' goes back to the list. Every phase is consumed, but only a
  // release acts.
  page.header->addTouchListener([this, &page](eng::TouchEvent& e) {
    if (e.phase != eng::Phase::Ended || busy()) return true;
    if (&page == &listPage_ && page_ == Page::List)
      leave();
    else if (&page == &choicesPage_ && page_ == Page::Choices)
      backToList();
    return true;
  });
  // The arrow has no listener of its own; the whole header takes the tap.
  auto arrow = rt.newImageRect(page.group.get(), kBackImage, t::kBackArrowW, t::kBackArrowH);
  arrow->x = t::kBackArrowX;
  arrow->y = t::kHeaderHeight / 2;
  page.title = rt.newText(page.group.get(), title, app_.screen.W / 2, t::kHeaderHeight / 2,
                          {font_, t::kHeaderTextSize, 0, eng::TextAlign::Center});
  page.title->fill = colour(prefs.header_text);
}

void SettingsScreen::buildList() {
  RowBuilder builder = rowBuilder();
  const auto& values = app_.settingsModule->settingsArray();
  eng::Group& content = listPage_.list->content();
  // Rows are placed by a running top edge: with a band of 64 and rows of 102, a first group of two
  // entries stands at 64 and 166, and the next band at 268.
  double top = 0;
  for (const SettingsGroup& group : app_.settingsModule->settingsList()) {
    listPage_.rows.push_back(builder.band(content, top, group));
    top += t::kBandHeight;
    for (const SettingsEntry& entry : group.settings) {
      // The store's array goes first; a key it does not hold is asked of the settings instead.
      // buildChoices() reads in the same order, so the value shown and the tick agree.
      const auto stored = values.find(entry.key);
      const SettingValue current = stored != values.end() ? stored->second : app_.settings().get(entry.key);
      listPage_.rows.push_back(builder.entry(content, top, entry, isLocked(entry.locked),
                                             currentChoiceTitle(entry, current, lang_), readsOne(current)));
      top += t::kRowHeight;
    }
  }
  // Wired once the vector has stopped growing. The listeners keep the vector and an index, not a
  // row, since growing may move the rows.
  for (std::size_t i = 0; i < listPage_.rows.size(); ++i) wireRow(listPage_.rows, i, *listPage_.list);
}

// entryRow is an index into the list page's rows and must be that of an entry, as a band has none
// to open. The choices page is reused: the former rows are cleared and the new ones stand at 0,
// 102, 204 and so on. If no choice equals the current value, no row is ticked.
void SettingsScreen::buildChoices(std::size_t entryRow) {
  clearChoices();
  openEntryRow_ = entryRow;
  const SettingsEntry& entry = *listPage_.rows[entryRow].entry;
  choicesPage_.title->setText(entry.name.in(lang_));
  const auto& values = app_.settingsModule->settingsArray();
  const auto stored = values.find(entry.key);
  const SettingValue current = stored != values.end() ? stored->second : app_.settings().get(entry.key);
  RowBuilder builder = rowBuilder();
  eng::Group& content = choicesPage_.list->content();
  for (std::size_t i = 0; i < entry.values.size(); ++i) {
    const SettingsChoice& choice = entry.values[i];
    choicesPage_.rows.push_back(builder.choice(content, t::kRowHeight * static_cast<double>(i), entry, i,
                                               isLocked(choice.locked), choice.value == current));
  }
  for (std::size_t i = 0; i < choicesPage_.rows.size(); ++i) wireRow(choicesPage_.rows, i, *choicesPage_.list);
}

// The remembered press is an index into rows that are about to go, so it is dropped with them.
// Scrolling to 0 makes the next entry's choices start at the top.
void SettingsScreen::clearChoices() {
  pressed_.reset();
  choicesPage_.rows.clear();
  choicesPage_.list->content().removeAll();
  choicesPage_.list->scrollTo(0);
}

// A release counts only on the row where the press began, and only if the list has not taken the
// touch for scrolling. pressed_ is shared by both pages. The listener holds rows and list by
// reference, so both must outlive the row's background.
void SettingsScreen::wireRow(std::vector<SettingsRow>& rows, std::size_t index, eng::ScrollView& list) {
  if (rows[index].kind == SettingsRow::Kind::Band) return;  // a touch on a band scrolls the list
  rows[index].background->addTouchListener([this, &rows, index, &list](eng::TouchEvent& e) {
    if (busy()) return true;
    switch (e.phase) {
      case eng::Phase::Began:
        pressed_ = index;
        break;
      case eng::Phase::Moved:
        if (list.takeFocusIfMoved(e)) pressed_.reset();  // the list scrolls; the row does nothing
        break;
      case eng::Phase::Ended:
        if (pressed_ == index) {
          // Forgotten before the row answers, since the answer may change pages and the index
          // would then mean another row.
          pressed_.reset();
          onRowReleased(rows, index);
        }
        break;
      default:
        pressed_.reset();
        break;
    }
    return true;
  });
}

// Works at any moment, even in mid-slide. Tweens and the waiting return to the list are cancelled
// first, so that nothing fires on objects released below.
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
  // Only the screen's own two states fall back to the menu; a state that something else has set
  // meanwhile is kept.
  if (app_.cur_app_state == t::kStateList || app_.cur_app_state == t::kStateChoices) app_.cur_app_state = t::kStateMenu;
  app_.screenDumps.erase(kDumpMember);
}

// A snapshot whose rows and list point into the live page, so it is good only until that page is
// rebuilt or taken down. Before show() the rows are empty and the list is null, hence the checks.
SettingsScreen::View SettingsScreen::view() const {
  View v;
  v.page = page_;
  v.leaving = leaving_;
  const ListPage& shown = page_ == Page::List ? listPage_ : choicesPage_;
  v.rows = &shown.rows;
  v.list = shown.list.get();
  // A list still coasting is not idle either, as its rows would move away from the places
  // reported.
  v.idle = !busy() && !(shown.list && shown.list->moving());
  v.header = shown.title ? shown.title->text() : "";
  if (shown.header) {
    const eng::Bounds h = shown.header->contentBounds();
    v.headerSpot = {(h.xMin + h.xMax) / 2, (h.yMin + h.yMax) / 2};
  }
  if (shown.list) v.listFrame = shown.list->frame()->contentBounds();
  return v;
}

}  // namespace plenwick
