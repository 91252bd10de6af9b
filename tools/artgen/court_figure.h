#pragma once
// The double-headed figures of the jacks, queens and kings: a bust drawn in the upper half of the
// picture panel and again, turned round, in the lower half, as on printed court cards.
#include "tools/artgen/paint.h"

namespace artgen {

enum class Headwear {
  Crown,         // king: a crown of points and jewels
  Tiara,         // queen: a low crown with a veil
  FeatherCap,    // jack: a beret with a plume
  PlumedCrest,   // maya: a fan of feathers over a band
  TopHat,        // usa king
  SpikedCrown,   // usa queen: a crown of rays
  WideHat,       // usa jack: a wide-brimmed hat
  FlatCrown,     // china king: a flat board with bead strings
  PhoenixCrown,  // china queen
  WingHat,       // china jack: a cap with two side wings
  FurCap,        // russian king: a domed cap with fur trim
  Kokoshnik,     // russian queen: a tall rounded headdress
  PeakedCap,     // russian jack
};

enum class HeldItem { Sceptre, Sword, Flower, Halberd, Fan, Torch, Staff };

struct FigureStyle {
  Headwear headwear = Headwear::Crown;
  HeldItem item = HeldItem::Sceptre;
  bool beard = false;
  bool longHair = false;
  Rgb skin = hex(0xF2D2B0);
  Rgb hair = hex(0x6B4226);
  Rgb robe = hex(0xC41E3A);   // the main garment
  Rgb robe2 = hex(0x1F3A93);  // the contrasting panel
  Rgb trim = hex(0xE8B923);   // collars, bands, jewels' settings
  Rgb jewel = hex(0x1F3A93);
  Rgb line = hex(0x1A1A1A);   // every outline
  Rgb metal = hex(0xC9CDD2);  // blades
  int patternKind = 0;        // 0 dots, 1 stripes, 2 steps (maya), 3 clouds (china), 4 flowers (russian)
};

// Draws the figure into the panel (x, y, w, h): both halves, the dividing line, nothing else.
void drawCourtFigure(Paint& p, const FigureStyle& style, double x, double y, double w, double h);

}  // namespace artgen
