// The dump members of the victory and of the notifications window.
#include "engine/core/dump_value.h"
#include "modules/online_windows/notifications_window.h"
#include "screens/game/victory.h"

namespace plenwick {

// cardsLeft and cardsDropped add up to the cards given to start(), since each drop takes one off
// and counts it. nextExplosion is written from 1, to match the emitters' names.
eng::DumpValue Victory::dump() const {
  int left = 0;
  for (const auto& pile : foundations_) left += static_cast<int>(pile.size());
  return eng::DumpValue::object()
      .set("started", started_)
      .set("particles", particles_.particleCount())
      .set("bodies", physics_.bodyCount())
      .set("cardsDropped", cardsDropped_)
      .set("cardsLeft", left)
      .set("flown", eng::DumpValue::arrayOf(flown_))
      .set("rockets", rockets_)
      .set("explosions", explosions_)
      .set("nextExplosion", nextExplosion_ + 1)
      .set("windowShown", window_ != nullptr && !window_->isRemoved())
      .set("windowAlpha", window_ ? window_->alpha : 0.0);
}

// A closed window writes nothing but open = false. dark_ is a weak pointer, so a dark layer
// already gone reads as not swallowing touches.
eng::DumpValue Popups::dump() const {
  auto w = window();
  if (!w) return eng::DumpValue::object().set("open", false);
  auto dark = dark_.lock();
  return eng::DumpValue::object()
      .set("open", true)
      .set("alpha", w->alpha)
      .set("swallowsTouches", dark && !dark->isRemoved());
}

}  // namespace plenwick
