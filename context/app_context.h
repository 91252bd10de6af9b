#pragma once
// The app-wide state every screen reads: the start-up globals, the screen's figures and the
// handles of the modules. One context lives for the whole process; it is handed to every scene.
// The modules are only declared here, so a screen includes the headers of those it uses.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "context/card_art.h"
#include "context/screen_figures.h"
#include "context/sounds.h"
#include "card_art/deck_design.h"
#include "engine/core/dump_value.h"

namespace eng {
class Runtime;
class Group;
class HttpClient;
}  // namespace eng

namespace plenwick {

namespace tamberlo {
class Tamberlo;
class TimerRegistry;
}  // namespace tamberlo
class GameDatabase;
class SettingsPort;
class SettingsStore;
class Localisation;
class Translation;

// The typefaces every screen names.
struct FontsBase {
  std::string serifBold = "PTSerifBold";
  std::string sans = "PTSans";
};
inline constexpr const char* PTSANSCAPTION = "PTSansCaptionBold";

// What the device's back key closes (`cur_app_state`). The dump shows the number.
enum class AppState {
  Menu = 1,             // the menu itself
  Window = 2,           // a window over the menu (a panel, an online window), or the game screen
  SettingsList = 3,     // the settings screen's list page
  SettingsChoices = 4,  // a settings value page
};
constexpr int appStateNumber(AppState state) { return static_cast<int>(state); }
// The settings screen shows one of its pages; the back key is its own.
constexpr bool showsSettings(AppState state) {
  return state == AppState::SettingsList || state == AppState::SettingsChoices;
}

struct AppContext {
  // Follows the screen's size from the start: `screen` is fresh before any orientation handler runs.
  explicit AppContext(eng::Runtime& runtime);
  ~AppContext();
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  eng::Runtime& rt;
  eng::HttpClient* http = nullptr;  // the network; null where a test runs without one
  // Work of the screen showing that runs on a thread of its own (the solver), counted with the
  // network requests by the automation's settle.
  std::function<int()> backgroundJobs;

  // ---- globals set at start
  std::string graphicsX2;       // "@2x" on screens more than 960 pixels high
  std::int64_t userID = 0;
  std::string appID = "free";
  AppState cur_app_state = AppState::Menu;
  std::string currentScene = "main";
  bool loggedIntoGC = false;
  std::string device_id;
  std::string device_id_network;  // the device identifier the game service knows
  ScreenFigures screen;         // updated on every resize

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
  // "menu", "settings", "collection", and "online" (the online extras' windows, for the whole run). A screen sets its entry when built and clears it when left.
  std::map<std::string, std::function<eng::DumpValue()>> screenDumps;
  static constexpr const char* kScreenDumpNames[] = {"table", "menu", "settings", "collection", "online"};
  // The screen's dump under that member, or null when no such screen is showing.
  nlohmann::json screenDump(const std::string& member) const;

  // ---- helpers every screen uses
  // Timers that a screen cancels, all at once, when it is left.
  tamberlo::TimerRegistry& timers();
  // The settings store as the screens read and write it (the store's own header stays out of theirs).
  SettingsPort& settings() const;
  // Seconds since the Unix epoch on the app clock.
  std::int64_t now() const;
  // The text of a translation key in the current language.
  const std::string& text(const std::string& key) const;
  // A coordinate that follows the content width between 1024 and 1536 units.
  double calculateAdaptivePosition(double min, double max) const;

 private:
  int resizeListener_ = 0;
};

}  // namespace plenwick
