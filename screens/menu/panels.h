#pragma once
// The menu's two panels, About and statistics, in the panel layer. Opening one sets
// `cur_app_state` to AppState::Window; closing sets it back to Menu and fades the layer out.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/setting_value.h"
#include "engine/core/display.h"
#include "engine/core/dump_value.h"
#include "screens/menu/menu_button.h"
#include "context/app_context.h"

namespace plenwick {

// The statistics the panel shows, read from the settings store.
struct StatsFigures {
  std::int64_t deals = 0, games = 0, wins = 0;
  std::int64_t percent = 0;  // wins per game, rounded up; 0 without games
};
StatsFigures readStats(SettingsPort& settings);
// Clears deals, games, wins and the Vegas score, and the saved game so the next start deals
// afresh; the winning streak stays.
void resetStats(SettingsPort& settings);

class MenuPanels {
 public:
  // `makerSite` is the web address the About panel shows.
  MenuPanels(AppContext& app, eng::Group& layer, std::string makerSite)
      : app_(app), layer_(layer), makerSite_(std::move(makerSite)) {}

  // `showAbout`: the credits window.
  void showAbout();
  // `showStats`: the statistics window with its reset and close buttons.
  void showStats();
  // Forgets the open panel (the layer was emptied by a rebuild).
  void forget();

  // The open panel: kind ("about" or "statistics"), its buttons and, for statistics, the values
  // shown and the columns' headings (text, scale, bounds) with the window's bounds.
  eng::DumpValue dump() const;

 private:
  // A dim layer that swallows touches and the window picture in the centre; returns the panel.
  std::shared_ptr<eng::Group> openFrame(const std::string& kind, double dim, const std::string& picture, double w,
                                        double h, double scale);
  void fadeIn();
  void close();
  void buildCredits(eng::Group& panel, double scale);
  void buildStatsColumns(eng::Group& panel, const StatsFigures& figures);
  void buildStatsButtons(eng::Group& panel);

  AppContext& app_;
  eng::Group& layer_;
  std::string makerSite_;
  std::string kind_;
  std::weak_ptr<eng::Group> panel_;
  std::vector<MenuButton> buttons_;
  StatsFigures shown_;
  std::vector<std::weak_ptr<eng::Text>> headings_;  // the statistics columns' headings
};

}  // namespace plenwick
