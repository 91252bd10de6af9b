#pragma once
// Line icons in one consistent hand, drawn into a box of `size` units around a centre.
#include "tools/artgen/paint.h"

namespace artgen {

enum class Icon {
  Menu, Undo, Replay, NewGame, Clock, Star, Trophy, Info, Chart, Grid, Lock, Tick, Download, Refresh,
  ArrowLeft, ArrowRight, CardFace, CardAged, CardVintage, CardBack, Question, Bird, LetterF, LetterVk,
  Bell, Coupon, Hint
};

// Fills or strokes the icon in `color`; the stroke width follows the size.
void drawIcon(Paint& p, Icon icon, double cx, double cy, double size, Rgb color);

// The icon with a dark drop shadow under it, for icons on buttons.
void drawIconEmbossed(Paint& p, Icon icon, double cx, double cy, double size, Rgb color);

}  // namespace artgen
