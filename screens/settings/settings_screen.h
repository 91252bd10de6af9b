#pragma once
// The settings screen: it slides in over the main menu from the right, inside a layer the menu
// gives it, with the list of every group and entry of the catalogue and, for a choice entry, a
// second page of its choices beside it. Every change is stored at once. It is not a scene: the
// menu shows it, takes it down when it rebuilds itself and hands it the back key.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "context/app_context.h"
#include "engine/core/dump_value.h"
#include "engine/core/scroll_view.h"
#include "screens/settings/locked_actions.h"
#include "screens/settings/settings_rows.h"

namespace plenwick {

class SettingsScreen {
 public:
  explicit SettingsScreen(AppContext& app, SettingsLinks links = {});
  ~SettingsScreen();
  SettingsScreen(const SettingsScreen&) = delete;
  SettingsScreen& operator=(const SettingsScreen&) = delete;

  // Empties `group`, builds the screen in it with the typeface `font` and slides it in.
  void show(eng::Group& group, const std::string& font);
  // Takes the screen down at once, without its slide (the menu is rebuilding itself).
  void remove();
  // The screen took another size: both pages are built again for it, on the page that showed,
  // scrolled as they were. A slide under way ends where it was going.
  void fitScreen();
  // The back key: from the choices page back to the list, from the list out of the screen.
  void back();
  // Whether the screen shows (and is not on its way out).
  bool open() const { return built_ && !leaving_; }

  // What the dump shows under `settings`.
  enum class Page { List, Choices };
  struct View {
    Page page = Page::List;
    bool leaving = false;
    bool idle = true;
    const std::vector<SettingsRow>* rows = nullptr;
    const eng::ScrollView* list = nullptr;
    std::string header;
    eng::Point headerSpot;  // where a tap reaches the shown page's header
    eng::Bounds headerInk;  // what the header shows: its back arrow and title
    eng::Bounds listFrame;  // the shown list's frame on screen
  };
  View view() const;

 private:
  struct ListPage {
    std::shared_ptr<eng::Group> group;
    std::shared_ptr<eng::Rect> header;
    std::shared_ptr<eng::Text> title;
    std::shared_ptr<eng::Image> arrow;
    std::unique_ptr<eng::ScrollView> list;
    std::vector<SettingsRow> rows;
  };

  // The cover and both pages, for the current screen size, with the list page's rows.
  void build(eng::Group& group);
  void buildPage(ListPage& page, double left, const std::string& title);
  void buildList();
  void buildChoices(std::size_t entryRow);
  void clearChoices();
  void keepClearOfBottomInset(eng::ScrollView& list, double contentBottom);
  void wireRow(std::vector<SettingsRow>& rows, std::size_t index, eng::ScrollView& list);
  void onRowReleased(std::vector<SettingsRow>& rows, std::size_t index);
  void flipSwitch(SettingsRow& row);
  void chooseValue(std::size_t index);
  void slideTo(double x, std::function<void()> done = {});
  void leave();
  void backToList();
  void takeDown();
  bool isLocked(const std::string& key) const;
  // A slide or the pause before one runs, or the screen is leaving: rows and headers wait.
  bool busy() const { return sliding_ || backPending_ != nullptr || leaving_; }
  RowBuilder rowBuilder() const;

  AppContext& app_;
  SettingsLinks links_;
  std::weak_ptr<eng::Group> layer_;  // the menu's, which may go before the screen
  std::string font_, lang_;
  eng::SafeArea inset_;  // the screen's safe-area insets as it opened
  bool built_ = false, leaving_ = false, sliding_ = false;
  eng::TimerHandle backPending_;  // the slide back after a choice, not yet begun
  Page page_ = Page::List;
  std::shared_ptr<eng::Rect> cover_;
  std::shared_ptr<eng::Group> pages_;
  ListPage listPage_, choicesPage_;
  std::size_t openEntryRow_ = 0;        // the list row whose choices show
  std::optional<std::size_t> pressed_;  // the row a touch began on, in the shown page
};

eng::DumpValue settingsDump(const SettingsScreen::View& view);
// The dump as the app context's screen dumps hold it: the screen's view read afresh at each dump.
std::function<eng::DumpValue()> settingsDumper(const SettingsScreen& screen);

}  // namespace plenwick
