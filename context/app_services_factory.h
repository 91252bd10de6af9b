#pragma once
// Makes the services every screen shares, in the start-up order, for the app and for tests alike.
#include <optional>
#include <string>

#include "context/app_context.h"

namespace plenwick {

struct AppServicesSetup {
  std::string documents;                 // where settings.db and data.db live
  std::string assets;                    // the card sheets; empty: no card art is loaded
  std::string uiLanguage = "English";    // the device's language, for the first start's defaults
  std::optional<std::string> country;    // the locale's country, for the translation table
  unsigned seed = 1;                     // the utility library's random source
};

// The utility library, the local game database, the card art, the settings store with its
// defaults, the translation table (the text engine takes its language) and the sounds.
void makeAppServices(AppContext& app, const AppServicesSetup& setup);

}  // namespace plenwick
