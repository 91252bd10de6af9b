#pragma once
// The rating prompt (`rateGame`): once a player has counted more than five games the menu asks
// for a rating. The two good answers open the store's rating page, the bad one the makers'
// support page; any answer, and the close area, set `rated` so the player is not asked again.
// The settings screen's support row opens the support page directly (forcedSupport).
#include <memory>
#include <string>
#include <vector>

#include "context/app_context.h"
#include "engine/core/display.h"
#include "engine/core/dump_value.h"

namespace plenwick::rategame {

struct RateFacts {
  std::string mainHost;
  std::string uiLanguage;
  std::string supportDeviceId;  // device_id on Android, device_id_network elsewhere
  std::string appVersion;
  std::string storePage;        // where the good answers lead ("" opens nothing)
  bool hasWebView = false;      // without one the support page opens in the browser
};

class RateGame {
 public:
  RateGame(AppContext& app, RateFacts facts);

  // After 100 ms the service is probed; only when it answers "PONG" is the window drawn into
  // group (or, with forcedSupport, the support page opened).
  void show(eng::Group& group, const std::string& font, const std::string& appleGameID, const std::string& gamename,
            bool forcedSupport);
  // Closes the support page when a web view shows it.
  void closeWebPopup();
  eng::DumpValue dump() const;

 private:
  void drawWindow(eng::Group& group, const std::string& font, const std::string& gamename);
  void addAnswer(eng::Group& window, const std::string& key, double x, const std::string& font,
                 const std::string& gamename);
  void answer(const std::string& key, const std::string& gamename);
  void openSupport(const std::string& gamename);
  void closeWindow();

  AppContext& app_;
  RateFacts facts_;
  std::string lang_;
  std::weak_ptr<eng::Group> window_;
  std::vector<std::pair<std::string, std::weak_ptr<eng::DisplayObject>>> targets_;
  std::string supportPage_;  // the support page a web view shows, "" none
  std::string lastOpened_;   // the last page the module opened (store, support)
  int windowsShown_ = 0;
};

}  // namespace plenwick::rategame
