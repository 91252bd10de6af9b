#pragma once
#include <optional>
// The shared look of the app's windows, buttons and icons: dark walnut panels with gold trim,
// amber, garnet and green buttons, gold line icons.
#include "tools/artgen/paint.h"

namespace artgen {

namespace theme {
inline constexpr Rgb kGold = hex(0xE2B556);
inline constexpr Rgb kGoldLight = hex(0xF7DE9A);
inline constexpr Rgb kGoldDark = hex(0x8C5E1C);
inline constexpr Rgb kPanelTop = hex(0x4A2C22);
inline constexpr Rgb kPanelBottom = hex(0x26140F);
inline constexpr Rgb kCream = hex(0xEDE9D9);
inline constexpr Rgb kInk = hex(0x1E120C);
}  // namespace theme

struct ButtonColors {
  Rgb top, bottom, border;
};
inline constexpr ButtonColors kAmber{hex(0xF6BE45), hex(0xC27414), hex(0x6E3F0A)};
inline constexpr ButtonColors kGarnet{hex(0xC2473A), hex(0x7A1C17), hex(0x3E0D0A)};
inline constexpr ButtonColors kGreen{hex(0x7BC94E), hex(0x2F7D1F), hex(0x173F0F)};
inline constexpr ButtonColors kWalnut{hex(0x6A4334), hex(0x3A2119), hex(0x1A0D08)};
inline constexpr ButtonColors kTeal{hex(0x3FA7A3), hex(0x1D5F63), hex(0x0B2C2E)};

// A window: shadow, dark gradient body, gold double border. `innerInset`, when given, is the
// distance of the fine inner gold line from the picture's edge (texts stay inside it); without
// one the shadow's room and the border follow the picture's size.
void drawPanel(Paint& p, double x, double y, double w, double h, double radius,
               std::optional<double> innerInset = std::nullopt);

// A raised button filling the box (a shadow margin of `shadow` units stays free below it).
void drawButton(Paint& p, double x, double y, double w, double h, double radius, const ButtonColors& c,
                double shadow = 4);

// A round button with a gold ring.
void drawRoundButton(Paint& p, double cx, double cy, double r, const ButtonColors& c);

// A round close button with a cross.
void drawCloseButton(Paint& p, double cx, double cy, double r, const ButtonColors& c);

// A cross of two strokes, for close buttons and refusals.
void crossPath(cairo_t* cr, double cx, double cy, double half);
// A tick, for confirmations and chosen rows.
void tickPath(cairo_t* cr, double cx, double cy, double size);

}  // namespace artgen
