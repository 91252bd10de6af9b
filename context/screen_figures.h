#pragma once
// The screen's figures in content units, as every screen reads them: the content size (the
// scripts' _W and _H) and the visible area's edges when the screen letterboxes.
#include "engine/core/device.h"

namespace plenwick {

struct ScreenFigures {
  double W = 0, H = 0;                             // the content size
  double left = 0, top = 0, right = 0, bottom = 0;  // the visible area's edges
  double centerX() const { return W / 2; }
  double centerY() const { return H / 2; }

  static ScreenFigures of(const eng::ContentArea& c) {
    return {c.width, c.height, c.originX, c.originY, c.width - c.originX, c.height - c.originY};
  }
};

}  // namespace plenwick
