#pragma once
// The app-wide state every screen reads: the start-up globals and the handles of the modules.
// One context lives for the whole process; it is handed to every scene.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/events.h"
#include "engine/core/runtime.h"
#include "l10n/localisation.h"
#include "modules/tamberlo/tamberlo.h"
#include "shell/art_catalogue/deck_design.h"
#include "shell/context/card_art.h"
#include "shell/context/sounds.h"
#include "storage/game_database.h"
#include "storage/settings_store.h"

namespace plenwick {

// The typefaces every screen names.
struct FontsBase {
  std::string serifBold = "PTSerifBold";
  std::string sans = "PTSans";
};
inline constexpr const char* PTSANSCAPTION = "PTSansCaptionBold";

struct AppContext {
  explicit AppContext(eng::Runtime& runtime) : rt(runtime) {}
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  eng::Runtime& rt;

  // ---- globals set at start
  std::string graphicsX2;       // "@2x" on screens more than 960 pixels high
  std::int64_t userID = 0;
  std::string appID = "free";
  int cur_app_state = 1;        // what the back key closes
  std::string currentScene = "main";
  bool loggedIntoGC = false;
  std::string device_id;
  std::string device_id_network;
  // The content size. (The leading-underscore names of the scripts, _W and _H, are reserved
  // in C++, so they are W and H here.)
  double W = 0, H = 0;
  double screen_width = 0, screen_height = 0, center_x = 0, center_y = 0;
  double left = 0, top = 0, right = 0, bottom = 0;
  double deviceW = 0, deviceH = 0, screenW = 0, screenH = 0, centerX = 0, centerY = 0;
  eng::EventDispatcher gameEventDispatcher;

  // ---- module handles
  std::unique_ptr<tamberlo::Tamberlo> tamberlo;   // display helpers, layouts, press feedback, timers
  std::unique_ptr<GameDatabase> db_storage;
  std::unique_ptr<SettingsStore> settingsModule;
  std::unique_ptr<Localisation> localisation;
  const Translation* translation = nullptr;
  FontsBase fontsBase;
  CardArt cardArt;
  // The `sheet_prefix` of the collection deck of a base type (the deck table, made at start-up).
  art::SheetPrefixLookup deckSheetPrefix;
  Sounds sounds;
  std::shared_ptr<eng::Group> rootGroup;   // holds the intro
  // What the screens showing add to the automation's dump, by member: "table" (the game),
  // "menu", "settings", "collection". A screen sets its entry when built and clears it when left.
  std::map<std::string, std::function<nlohmann::json()>> screenDumps;
  static constexpr const char* kScreenDumpNames[] = {"table", "menu", "settings", "collection"};
  // The screen's dump under that member, or null when no such screen is showing.
  nlohmann::json screenDump(const std::string& member) const;

  // ---- helpers every screen uses
  // Timers that a screen cancels, all at once, when it is left.
  tamberlo::TimerRegistry& timers() { return tamberlo->timers(); }
  // Seconds since the Unix epoch on the app clock.
  std::int64_t now() const { return rt.epochSeconds(); }
  // The text of a translation key in the current language.
  const std::string& text(const std::string& key) const;
  // Re-reads the content size into the screen globals (start-up and after a rotation).
  void updateScreenGlobals();
  // A coordinate that follows the content width between 1024 and 1536 units.
  double calculateAdaptivePosition(double min, double max) const;
};

}  // namespace plenwick
