#pragma once
// The mouse as the one finger of a touch screen: the left button touches, the
// finger follows the mouse while that button is held, and lifting it ends the
// touch. The other buttons, and a move with no button held, touch nothing, so a
// right or middle click cannot start, end or disturb a drag.
#include <optional>

#include "engine/core/events.h"

namespace eng {

class MouseFinger {
 public:
  enum class Button { Left, Other };

  std::optional<Phase> press(Button b) {
    if (b != Button::Left || down_) return std::nullopt;
    down_ = true;
    return Phase::Began;
  }
  std::optional<Phase> move() const { return down_ ? std::optional<Phase>(Phase::Moved) : std::nullopt; }
  std::optional<Phase> release(Button b) {
    if (b != Button::Left || !down_) return std::nullopt;
    down_ = false;
    return Phase::Ended;
  }

 private:
  bool down_ = false;
};

}  // namespace eng
