/*
 * Keeps the screen figures in step with the runtime's size and gives screens short ways to the
 * modules, which must be set before settings() or timers() dereferences them.
 */
#include "context/app_context.h"

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "l10n/localisation.h"
#include "modules/tamberlo/tamberlo.h"
#include "storage/game_database.h"
#include "storage/settings_store.h"

namespace plenwick {

AppContext::AppContext(eng::Runtime& runtime) : rt(runtime), screen(ScreenFigures::of(runtime.content())) {
  resizeListener_ = rt.addResizeListener([this] { screen = ScreenFigures::of(rt.content()); });
}

AppContext::~AppContext() { rt.removeListener(resizeListener_); }

SettingsPort& AppContext::settings() const { return *settingsModule; }

tamberlo::TimerRegistry& AppContext::timers() { return tamberlo->timers(); }

std::int64_t AppContext::now() const { return rt.epochSeconds(); }

const std::string& AppContext::text(const std::string& key) const {
  // Static, so the returned reference stays valid when there is no translation.
  static const std::string none;
  return translation ? (*translation)[key] : none;
}

nlohmann::json AppContext::screenDump(const std::string& member) const {
  auto it = screenDumps.find(member);
  return it != screenDumps.end() && it->second ? eng::toJson(it->second()) : nlohmann::json(nullptr);
}

// Interpolates between the two limits: a width of 1280 gives 256 / 512, halfway from min to max.
double AppContext::calculateAdaptivePosition(double min, double max) const {
  if (screen.W <= 1024) return min;
  if (screen.W >= 1536) return max;
  return min + (max - min) * (screen.W - 1024) / 512;
}

}  // namespace plenwick
