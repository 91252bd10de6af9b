#pragma once
// Card backs: the twelve classic backs, the three usa backs, the 52 covers and the style back.
#include "tools/artgen/paint.h"

namespace artgen {

void drawClassicBack(Paint& p, int n);  // 1..12
void drawUsaBack(Paint& p, int n);      // 1..3
void drawCover(Paint& p, int n);        // 1..52
void drawStyleBack(Paint& p);

}  // namespace artgen
