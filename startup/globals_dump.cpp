// The app's globals as the automation's dump shows them, apart from the start-up so that it needs no JSON.
#include "engine/core/dump_value.h"
#include "l10n/localisation.h"
#include "startup/startup.h"

namespace plenwick {

eng::DumpValue App::dumpGlobals() const {
  return eng::DumpValue::object()
      .set("currentScene", app_.currentScene)
      .set("cur_app_state", appStateNumber(app_.cur_app_state))
      .set("graphicsX2", app_.graphicsX2)
      .set("userID", app_.userID)
      .set("appID", app_.appID)
      .set("loggedIntoGC", app_.loggedIntoGC)
      .set("device_id", app_.device_id)
      .set("device_id_network", app_.device_id_network)
      .set("_W", app_.screen.W)
      .set("_H", app_.screen.H)
      .set("lang", app_.translation ? app_.translation->lang() : "");
}

}  // namespace plenwick
