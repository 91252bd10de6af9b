#include "startup/startup.h"

#include <ctime>

#include "context/app_services_factory.h"
#include "context/local_game_service.h"
#include "screens/collection/deck_table.h"
#include "model/saved_game.h"
#include "startup/build_settings.h"
#include "startup/device_identity.h"
#include "startup/intro.h"
#include "startup/online_modules.h"
#include "engine/core/runtime.h"
#include "l10n/localisation.h"
#include "modules/tamberlo/tamberlo.h"
#include "storage/game_database.h"
#include "storage/settings_store.h"

namespace plenwick {

namespace {

// The local calendar day of a time in seconds.
std::tuple<int, int, int> localDay(std::int64_t seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year, tm.tm_mon, tm.tm_mday};
}

// What the app's services are made from: the device's folders, language and country, and a seed.
AppServicesSetup appServicesSetup(AppContext& app) {
  eng::Runtime& rt = app.rt;
  AppServicesSetup setup;
  setup.documents = rt.folders().documents;
  setup.assets = rt.folders().assets;
  setup.uiLanguage = rt.device().uiLanguage;
  if (!rt.device().localeCountry.empty()) setup.country = rt.device().localeCountry;
  setup.seed = static_cast<unsigned>(app.now());
  return setup;
}

}  // namespace

App::App(eng::Runtime& runtime, eng::Preferences& preferences) : preferences_(preferences), app_(runtime) {}
App::~App() = default;

void App::start() {
  // however the run ends, the screen showing writes what it still holds
  app_.rt.addQuittingListener([this] { stop(); });
  makeRootGroups();
  setGlobals();
  // the utility library, the local game database, the card art, the settings store with its
  // defaults, the translation table and the sounds
  makeAppServices(app_, appServicesSetup(app_));
  // typefaces are fixed names
  app_.fontsBase = FontsBase{};
  makeDeckTable();
  registerScenes();
  startOnlineModules();
  const std::filesystem::path documents = app_.rt.folders().documents;
  gameService_ = std::make_unique<LocalGameService>(documents / "gameservice.json", app_.device_id,
                                                    onlineOptions_.gamePlayer.value_or(""));
  prepareGameServiceLogin();
  fastResumeOrIntro();
}

// The root group and, inside it, the intro group.
void App::makeRootGroups() {
  app_.rootGroup = app_.rt.newGroup();
  app_.rootGroup->name = "root";
  introGroup_ = app_.rt.newGroup(app_.rootGroup.get());
  introGroup_->name = "intro";
}


// The deck table, named in the current language.
void App::makeDeckTable() {
  collectionSettings_ = std::make_unique<collection::CollectionSettings>(
      [this](const std::string& key) { return app_.text(key); });
  app_.deckSheetPrefix = [decks = collectionSettings_.get()](std::int64_t baseType) {
    return decks->sheetPrefixOf(baseType);
  };
}

// Install registration, then the player's service values, then the identity requests that
// send them and the notification plan.
void App::startOnlineModules() {
  online_ = std::make_unique<OnlineModules>(app_, preferences_, onlineOptions_);
  onlineExtras_ = std::make_unique<OnlineExtras>(app_, onlineOptions_);
  online_->registerInstall();

  readPlayerValues();
  online_->startIdentity();
  online_->scheduleNotificationPlan();
}

// The globals every screen reads, as a start sets them.
void App::setGlobals() {
  eng::Runtime& rt = app_.rt;
  app_.graphicsX2 = rt.imageSuffix();
  app_.loggedIntoGC = false;
  app_.userID = 0;
  app_.appID = "free";
  app_.cur_app_state = AppState::Menu;
  app_.currentScene = "main";
  rt.audio().setAmbient(true);
  app_.device_id = deriveDeviceId(rt.device(), buildSettings().deviceIdKey);
  app_.device_id_network = deriveDeviceId(rt.device(), buildSettings().networkDeviceIdKey);
}

// The player's service values, made where a first start finds none.
void App::readPlayerValues() {
  GameDatabase& db = *app_.db_storage;
  if (isInt(db.getSetting("selected_country")) && asInt(db.getSetting("selected_country")) == 0)
    db.setSetting("selected_country", app_.translation->countryLang());
  if (isInt(db.getSetting("user_id")) && asInt(db.getSetting("user_id")) == 0) db.setSetting("user_id", std::int64_t{0});
  app_.userID = asInt(db.getSetting("user_id"));
}

void App::prepareGameServiceLogin() {
  if (app_.rt.device().targetStore == "amazon") return;
  SettingValue nogoogle = app_.settingsModule->get("nogoogle");
  if (!(isInt(nogoogle) && asInt(nogoogle) == 0)) return;
  app_.settingsModule->set("gcid", std::string());
  app_.timers().performWithDelay(4000, [this](const eng::TimerEvent&) {
    // every platform of this build initialises the service with the "gamecenter" provider
    gameService_->init("gamecenter", [this](const GamePlayer& player) {
      app_.loggedIntoGC = true;
      if (player.alias.size() <= 2) return;
      app_.settingsModule->set("gcid", player.playerID);
      online_->syncCollection(player.playerID);
    });
  });
}

void App::stop() {
  eng::SceneManager& scenes = app_.rt.scenes();
  if (!scenes.currentName().empty()) scenes.removeScene(scenes.currentName());
  scenes.removeHidden();
}

void App::fastResumeOrIntro() {
  SettingsStore& settings = *app_.settingsModule;
  SettingValue stored = settings.get(model::kLastGameKey);
  bool valid = isText(stored) && model::decodeSavedGame(asText(stored)).has_value();
  if (!valid) model::clearSavedGame(settings);

  std::int64_t lastLogo = asInt(settings.get("last_logo"));
  if (valid && localDay(lastLogo) == localDay(app_.now())) {
    app_.rt.scenes().gotoScene("game");
    return;
  }
  app_.timers().performWithDelay(500, [this](const eng::TimerEvent&) { playIntro(app_, *introGroup_); });
  settings.set("last_logo", app_.now());
}

}  // namespace plenwick
