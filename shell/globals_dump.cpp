// The app's globals as the automation's dump shows them, apart from the start-up so that it needs no JSON.
#include <nlohmann/json.hpp>

#include "l10n/localisation.h"
#include "shell/startup.h"

namespace plenwick {

nlohmann::json App::dumpGlobals() const {
  return {{"currentScene", app_.currentScene},
          {"cur_app_state", app_.cur_app_state},
          {"graphicsX2", app_.graphicsX2},
          {"userID", app_.userID},
          {"appID", app_.appID},
          {"loggedIntoGC", app_.loggedIntoGC},
          {"device_id", app_.device_id},
          {"device_id_network", app_.device_id_network},
          {"_W", app_.screen.W},
          {"_H", app_.screen.H},
          {"lang", app_.translation ? app_.translation->lang() : ""}};
}

}  // namespace plenwick
