/*
 * Builds the three online helpers from the build's settings, the device's facts and the run's
 * options, then passes start-up's calls on to them. Construction reads the database and the
 * translation through the app context, so both must exist first. App registers the install, reads
 * the player's stored values, and only then starts the identity and schedules the plan.
 */
#include "startup/online_modules.h"

#include "context/app_context.h"
#include "engine/core/runtime.h"
#include "l10n/translation.h"
#include "modules/online/collection_sync.h"
#include "modules/online/install_registration.h"
#include "modules/online/player_identity.h"
#include "modules/online/player_name.h"
#include "modules/tamberlo/timer_registry.h"
#include "startup/build_settings.h"

namespace plenwick {

namespace {

constexpr double kNotificationPlanDelayMs = 5000;  // after start-up began, so a first id can arrive

// The push service is loaded everywhere but on the Windows desktop; this build has none of its
// own, so a device has a token only when the command line gives one.
online::PushTokenSource pushTokenSource(const std::string& platform, const std::optional<std::string>& token) {
  // Without a token, or on win32 even with one, the result is an empty source rather than one that
  // yields no token.
  if (!token || platform == "win32") return {};
  return [token] { return token; };
}

}  // namespace

OnlineModules::OnlineModules(AppContext& app, eng::Preferences& preferences, const OnlineOptions& options)
    : app_(app) {
  const BuildSettings& b = buildSettings();
  const eng::DeviceFacts& device = app.rt.device();
  // A host given for this run wins over the build's, and registration and identity share the
  // result.
  std::string mainHost = options.serviceHost.value_or(b.mainHost);
  std::string name = online::playerName(device.model, device.deviceId);
  // Off Android the vendor id wins when there is one: ios with "ven" and "dev" gives "ven",
  // android gives "dev".
  std::string did = device.platform != "android" && !device.vendorId.empty() ? device.vendorId : device.deviceId;

  registration_ = std::make_unique<online::InstallRegistration>(
      app.http, preferences,
      online::InstallFacts{.mainHost = mainHost, .platform = device.platform, .appName = device.appName, .did = did,
                           .adid = device.advertisingId, .playerName = name, .country = device.localeCountry});
  identity_ = std::make_unique<online::PlayerIdentity>(
      app.http, *app.db_storage, app.userID,
      online::IdentityFacts{.mainHost = mainHost,
                            .deviceIdNetwork = app.device_id_network,
                            .appID = app.appID,
                            .playerName = name,
                            .countryLang = app.translation->countryLang(),
                            .system = device.platform == "android" ? 2 : 1,
                            .digest = {b.digestP1, b.digestP2, b.digestP3}},
      pushTokenSource(device.platform, options.pushToken));
  // The version text is fixed here, while the clock is a callable that reads the time whenever it
  // is called.
  sync_ = std::make_unique<online::CollectionSync>(
      app.http, *app.db_storage,
      online::SyncFacts{.syncHost = options.syncHost.value_or(b.syncHost),
                        .versionText = online::syncVersionText(device.appVersion, device.platform,
                                                               app.translation->lang())},
      [&app] { return app.now(); });
}

// Defaulted here because the header only forward-declares the types its unique_ptrs delete.
OnlineModules::~OnlineModules() = default;

void OnlineModules::registerInstall() { registration_->init(); }
void OnlineModules::startIdentity() { identity_->start(); }
void OnlineModules::syncCollection(const std::string& gcid) { sync_->syncCollection(gcid); }
void OnlineModules::updatePushToken() { identity_->updatePushToken(); }
bool OnlineModules::busy() const { return sync_->replacing(); }

void OnlineModules::scheduleNotificationPlan() {
  // The callback holds this object's pointer, so the object must still exist when the timer fires.
  app_.timers().performWithDelay(kNotificationPlanDelayMs,
                                 [this](const eng::TimerEvent&) { identity_->sendNotificationPlan(); });
}

}  // namespace plenwick
