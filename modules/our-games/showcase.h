#pragma once
// The more-games showcase (`ourGames`): a window that slides in from the right edge of the menu
// with the makers' other games, six to a page, each opening its store page. The list comes from
// the game service (cached in gamelist.db, its icons in the caches folder); a built-in list stands
// in until the first answer. `counter()` gives the menu's badge the games not installed.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "context/app_context.h"
#include "engine/core/display.h"
#include "engine/core/dump_value.h"
#include "engine/core/timers.h"
#include "modules/our-games/game_list.h"

namespace plenwick::our_games {

inline constexpr const char* kListPath = "/gamelist.php";
inline constexpr const char* kListAgent = "Collector Network Agent/1.00";

struct ShowcaseFacts {
  std::string mainHost, platform, uiLanguage, appName, deviceIdNetwork;
  std::filesystem::path documents, caches;
};

class Showcase {
 public:
  Showcase(AppContext& app, ShowcaseFacts facts);
  ~Showcase();

  // The probe, then the list request; a valid answer replaces the cache and its missing icons
  // are downloaded.
  void refreshAtStart();
  // Entries of the cached list not installed; 0 when nothing is cached.
  int counter();
  // Draws the window into group and slides it in.
  void show(eng::Group& group, const std::string& font);
  eng::DumpValue dump() const;

 private:
  void requestList(std::function<void(const std::optional<std::string>&)> onAnswer);
  void downloadIcons(const std::vector<GameEntry>& list);
  std::vector<GameEntry> currentList();
  void build(bool open);
  void buildGrid(eng::Group& window, const std::vector<GameEntry>& list);
  void buildControls(eng::Group& window);
  std::string iconFile(const GameEntry& entry) const;
  void slideOut();
  void turnPage(int delta);
  void refresh();
  void openEntry(const GameEntry& entry);

  AppContext& app_;
  ShowcaseFacts facts_;
  ListCache cache_;
  std::string lang_;
  std::weak_ptr<eng::Group> group_;
  std::string font_;
  std::weak_ptr<eng::Group> veil_, window_, grid_;
  std::weak_ptr<eng::DisplayObject> refreshIcon_;
  std::vector<std::pair<std::string, std::weak_ptr<eng::DisplayObject>>> targets_;
  int page_ = 1, pages_ = 1, entries_ = 0;
  bool refreshing_ = false, open_ = false;
  int refreshes_ = 0;
  eng::TimerHandle spin_;
  std::string lastOpened_;
};

}  // namespace plenwick::our_games
