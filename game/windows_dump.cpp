// The dump members of the victory and of the notifications window.
#include "game/notifications_window.h"
#include "game/victory.h"

#include <nlohmann/json.hpp>

namespace plenwick {

nlohmann::json Victory::dump() const {
  int left = 0;
  // Counts the victory's own copy of the foundations, which shrinks by one with each drop, so
  // cardsLeft falls as cardsDropped rises.
  for (const auto& pile : foundations_) left += static_cast<int>(pile.size());
  // nextExplosion is shown from 1 to 3 to match the emitter names, so an inner 0 reads as
  // explosion1.
  return {{"started", started_},
          {"particles", particles_.particleCount()},
          {"bodies", physics_.bodyCount()},
          {"cardsDropped", cardsDropped_},
          {"cardsLeft", left},
          {"flown", flown_},
          {"rockets", rockets_},
          {"explosions", explosions_},
          {"nextExplosion", nextExplosion_ + 1},
          {"windowShown", window_ != nullptr && !window_->isRemoved()},
          {"windowAlpha", window_ ? window_->alpha : 0.0}};
}

nlohmann::json Popups::dump() const {
  auto w = window();
  if (!w) return {{"open", false}};
  // The dark sheet is held weakly and may be gone while the window is still open, in which case
  // swallowsTouches is false.
  auto dark = dark_.lock();
  return {{"open", true}, {"alpha", w->alpha}, {"swallowsTouches", dark && !dark->isRemoved()}};
}

}  // namespace plenwick
