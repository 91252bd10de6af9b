// The settings screen's two pages: a page's frame with its header and back arrow, the list of
// the catalogue's rows, and the choices of one entry row.
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "l10n/translation.h"
#include "screens/settings/settings_screen.h"
#include "screens/settings/settings_tuning.h"
#include "storage/settings_store.h"

namespace plenwick {

namespace t = settings_tuning;

namespace {
constexpr const char* kBackImage = "modules/settings/images/back.png";

// The type is tested before the number is read, so a text value or any number but 1 counts as off.
bool readsOne(const SettingValue& v) { return isInt(v) && asInt(v) == 1; }
}  // namespace

// The key names the setting that unlocks the row, not the row's own setting. An empty key means no
// lock, a key that names no known setting stays locked, and otherwise the stored value must be 1.
bool SettingsScreen::isLocked(const std::string& key) const {
  if (key.empty()) return false;
  const std::optional<SettingName> name = findSettingName(key);
  return !name || !readsOne(app_.settings().get(*name));
}

// A new builder is made for each use, so the rows take the present language, width and insets;
// fitScreen renews the insets before it builds.
RowBuilder SettingsScreen::rowBuilder() const {
  return RowBuilder(app_.rt, app_.cardArt,
                    {app_.settingsModule->settingsPrefs(), font_, lang_, app_.screen.W, inset_.left, inset_.right});
}

// A page sits at `left` inside pages_, so moving pages_ carries both pages together: the list at 0
// and the choices one screen width to the right.
void SettingsScreen::buildPage(ListPage& page, double left, const std::string& title) {
  eng::Runtime& rt = app_.rt;
  const SettingsPrefs& prefs = app_.settingsModule->settingsPrefs();
  page.group = rt.newGroup(pages_.get());
  page.group->x = left;
  auto background = rt.newRect(page.group.get(), app_.screen.W / 2, app_.screen.H / 2, app_.screen.W, app_.screen.H);
  background->fill = colour(prefs.window_bg);
  background->addTouchListener([](eng::TouchEvent&) { return true; });  // the menu below takes no touch
  // the header's colour runs up under a notch; its arrow and title and the rows keep to the safe area
  const double headerBottom = inset_.top + t::kHeaderHeight;
  // The list reaches the bottom of the screen, under the inset there; keepClearOfBottomInset makes
  // up for that inside the content.
  page.list = std::make_unique<eng::ScrollView>(rt, *page.group, 0, headerBottom,
                                                eng::ScrollViewParams{.width = app_.screen.W,
                                                                      .height = app_.screen.H - headerBottom,
                                                                      .friction = t::kListFriction,
                                                                      .handOverDistance = t::kHandOverDistance});
  page.header = rt.newRect(page.group.get(), app_.screen.W / 2, headerBottom / 2, app_.screen.W, headerBottom);
  page.header->fill = colour(prefs.header_bg);
  page.header->name = "settingsHeader";
  // The whole header acts as the back button, on the touch's end. The closure keeps the address of
  // the page, which is a member of the screen, so it stays valid when the page's contents are
  // replaced. Comparing it with page_ makes the header of the page not shown do nothing.
  page.header->addTouchListener([this, &page](eng::TouchEvent& e) {
    if (e.phase != eng::Phase::Ended || busy()) return true;
    if (&page == &listPage_ && page_ == Page::List)
      leave();
    else if (&page == &choicesPage_ && page_ == Page::Choices)
      backToList();
    return true;
  });
  // The middle is that of the part below the inset: with an inset of 40 and a header height of 60
  // it is 70, while the coloured rect is centred at 50.
  const double middle = inset_.top + t::kHeaderHeight / 2;
  auto arrow = rt.newImageRect(page.group.get(), kBackImage, t::kBackArrowW, t::kBackArrowH);
  arrow->name = "settingsBack";
  arrow->x = inset_.left + t::kBackArrowX;
  arrow->y = middle;
  page.arrow = arrow;
  // The title is centred between the side insets: on a width of 400 with 40 on the left and 0 on
  // the right it stands at 220, not 200.
  const double safeWidth = app_.screen.W - inset_.left - inset_.right;
  page.title = rt.newText(page.group.get(), title, inset_.left + safeWidth / 2, middle,
                          {font_, t::kHeaderTextSize, 0, eng::TextAlign::Center});
  page.title->fill = colour(prefs.header_text);
}

// Rows are appended, so the list page must be empty beforehand. `top` runs on through bands and
// entries and ends as the height of the content.
void SettingsScreen::buildList() {
  RowBuilder builder = rowBuilder();
  eng::Group& content = listPage_.list->content();
  double top = 0;
  for (const SettingsGroup& group : app_.settingsModule->settingsList()) {
    listPage_.rows.push_back(builder.band(content, top, group));
    top += t::kBandHeight;
    for (const SettingsEntry& entry : group.settings) {
      const SettingValue current = app_.settingsModule->shownValue(entry.key);
      listPage_.rows.push_back(builder.entry(content, top, entry, isLocked(entry.locked),
                                             currentChoiceTitle(entry, current, lang_), readsOne(current)));
      top += t::kRowHeight;
    }
  }
  keepClearOfBottomInset(*listPage_.list, top);
  // Wiring waits until all rows are in, because a growing vector may move those already there.
  for (std::size_t i = 0; i < listPage_.rows.size(); ++i) wireRow(listPage_.rows, i, *listPage_.list);
}

// The list page must be built first and `entryRow` must be an entry, since a band's entry pointer
// is null. The page scrolls to the ticked row's middle less half the list's height: a row at 600,
// 60 high, in a list 400 high gives 630 - 200 = 430.
void SettingsScreen::buildChoices(std::size_t entryRow) {
  clearChoices();
  // Kept so that fitScreen can build the same choices again.
  openEntryRow_ = entryRow;
  const SettingsEntry& entry = *listPage_.rows[entryRow].entry;
  choicesPage_.title->setText(entry.name.in(lang_));
  const SettingValue current = app_.settingsModule->shownValue(entry.key);
  RowBuilder builder = rowBuilder();
  eng::Group& content = choicesPage_.list->content();
  for (std::size_t i = 0; i < entry.values.size(); ++i) {
    const SettingsChoice& choice = entry.values[i];
    choicesPage_.rows.push_back(builder.choice(content, t::kRowHeight * static_cast<double>(i), entry, i,
                                               isLocked(choice.locked), choice.value == current));
  }
  keepClearOfBottomInset(*choicesPage_.list, t::kRowHeight * static_cast<double>(entry.values.size()));
  for (std::size_t i = 0; i < choicesPage_.rows.size(); ++i) wireRow(choicesPage_.rows, i, *choicesPage_.list);
  // the page opens on the ticked choice, in the middle of the list where the list is long enough
  for (const SettingsRow& r : choicesPage_.rows)
    if (r.ticked)
      choicesPage_.list->scrollTo(r.top + r.height / 2 - (app_.screen.H - inset_.top - t::kHeaderHeight) / 2);
}

// The strip's top edge meets the last row: content ending at 600 with an inset of 34 puts its
// centre at 617, and it lengthens the content to 634. Without an inset nothing is added.
void SettingsScreen::keepClearOfBottomInset(eng::ScrollView& list, double contentBottom) {
  if (inset_.bottom <= 0) return;
  // an empty strip after the last row, so that it scrolls up clear of the home indicator
  auto strip = app_.rt.newRect(&list.content(), app_.screen.W / 2, contentBottom + inset_.bottom / 2, app_.screen.W,
                               inset_.bottom);
  strip->fill = colour(app_.settingsModule->settingsPrefs().window_bg);
}

// pressed_ is an index into the shown rows and must not outlast them. The scroll goes back to 0,
// or the next entry's choices would start from the last one's offset.
void SettingsScreen::clearChoices() {
  pressed_.reset();
  choicesPage_.rows.clear();
  choicesPage_.list->content().removeAll();
  choicesPage_.list->scrollTo(0);
}

}  // namespace plenwick
