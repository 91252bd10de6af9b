/*
 * Fills the context with the shared modules in order of dependency: the settings store has to
 * exist before the localisation and the sounds that are given it, and the translation before the
 * text engine takes its language.
 */
#include "context/app_services_factory.h"

#include "engine/core/runtime.h"
#include "l10n/localisation.h"
#include "modules/tamberlo/tamberlo.h"
#include "storage/game_database.h"
#include "storage/settings_store.h"

namespace plenwick {

void makeAppServices(AppContext& app, const AppServicesSetup& setup) {
  eng::Runtime& rt = app.rt;
  // the utility library comes first: every screen builds on it
  app.tamberlo = std::make_unique<tamberlo::Tamberlo>(rt, tamberlo::seededRandom(setup.seed));
  app.db_storage = std::make_unique<GameDatabase>(setup.documents);
  // Without this load there is no sequence table, and sheetPictures returns an empty list.
  if (!setup.assets.empty()) app.cardArt.load(setup.assets);
  app.settingsModule = std::make_unique<SettingsStore>(setup.documents, setup.uiLanguage);
  app.localisation = std::make_unique<Localisation>(*app.settingsModule, setup.country);
  app.translation = &app.localisation->init();
  rt.text().setLanguage(app.translation->lang());
  app.sounds.load(rt.audio(), *app.settingsModule);
  app.sounds.loadSettingsClick();
}

}  // namespace plenwick
