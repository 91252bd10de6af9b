// The About and notifications windows: the square window, the suit symbols, the item panel and
// its bullet, the green button, the close button, and the maker's logo.
#include <cmath>

#include "tools/artgen/art_registry.h"
#include "tools/artgen/card_common.h"
#include "tools/artgen/suits.h"
#include "tools/artgen/ui_kit.h"

namespace artgen {
namespace {

// Suits 1 and 2 get the red fill, the others the cream one. The gold outline is stroked first and
// the pip painted over it at the same size, which hides the inner half of the 2.5 line and leaves
// a thin rim.
void mast(Paint& p, double w, double h, int suit) {
  cairo_t* cr = p.cr;
  const Rgb color = suit <= 2 ? hex(0xE0393E) : hex(0xF2EDE2);
  softShadow(p, [&](cairo_t* c) { suitPath(c, suit, w / 2, h / 2, h * 0.84); }, 2.5, hex(0x000000), 0.6, 0, 2);
  suitPath(cr, suit, w / 2, h / 2, h * 0.84);
  setColor(cr, theme::kGold);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  drawPip(cr, suit, w / 2, h / 2, h * 0.84, color, false, 0.3);
}

void itemsPanel(Paint& p, double w, double h) {
  cairo_t* cr = p.cr;
  roundedRect(cr, 2, 2, w - 4, h - 4, 16);
  setColor(cr, hex(0x000000), 0.28);
  // Preserved so that the gold line can stroke the same path; a plain fill would clear it.
  cairo_fill_preserve(cr);
  setColor(cr, theme::kGold, 0.5);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  grain(p, 2, 2, w - 4, h - 4, 0.03, 17);
}

void bullet(Paint& p, double w, double h) {
  cairo_t* cr = p.cr;
  suitPath(cr, 2, w / 2, h / 2, h * 0.82);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, theme::kGoldLight.r, theme::kGoldLight.g, theme::kGoldLight.b);
  cairo_pattern_add_color_stop_rgb(g, 1, theme::kGoldDark.r, theme::kGoldDark.g, theme::kGoldDark.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// The maker's mark: a vane's arrow over a compass star, the name in spaced capitals, and "GAMES".
void norvaneEmblem(Paint& p, double cx, double cy, double s, Rgb color) {
  cairo_t* cr = p.cr;
  starPath(cr, cx, cy, s, s * 0.22, 4);
  setColor(cr, color);
  cairo_fill(cr);
  starPath(cr, cx, cy, s * 0.55, s * 0.16, 4, M_PI / 4);
  setColor(cr, color, 0.6);
  cairo_fill(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, s * 0.72, 0, 2 * M_PI);
  setColor(cr, color, 0.8);
  cairo_set_line_width(cr, s * 0.05);
  cairo_stroke(cr);
  // The vane's arrow across the star.
  cairo_move_to(cr, cx - s * 1.05, cy + s * 0.02);
  cairo_line_to(cr, cx + s * 0.95, cy + s * 0.02);
  cairo_set_line_width(cr, s * 0.07);
  // This colour stays the source for the head and tail fills below too.
  setColor(cr, hex(0xE2B556));
  cairo_stroke(cr);
  // The shaft ends at 0.95 s, inside the head that starts at 0.88 s, so no gap shows and its
  // square end is covered.
  cairo_move_to(cr, cx + s * 1.12, cy + s * 0.02);
  cairo_line_to(cr, cx + s * 0.88, cy - s * 0.13);
  cairo_line_to(cr, cx + s * 0.88, cy + s * 0.17);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The tail starts at the shaft's end and sweeps back to 1.2 s above and below it, which leaves a
  // notch 0.15 s deep.
  cairo_move_to(cr, cx - s * 1.05, cy + s * 0.02);
  cairo_line_to(cr, cx - s * 1.2, cy - s * 0.16);
  cairo_line_to(cr, cx - s * 0.9, cy - s * 0.16);
  cairo_line_to(cr, cx - s * 0.8, cy + s * 0.02);
  cairo_line_to(cr, cx - s * 0.9, cy + s * 0.2);
  cairo_line_to(cr, cx - s * 1.2, cy + s * 0.2);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// Places each character by its own measured width to open up the spacing. It walks bytes, so the
// text must be ASCII: a multi-byte UTF-8 character would be split. An empty string draws nothing.
void spacedText(Paint& p, const TextStyle& ts, const std::string& text, double cx, double baseline, double spacing) {
  double total = 0;
  for (char c : text) total += textWidth(p, ts, std::string(1, c)) + spacing;
  // No spacing follows the last letter: three letters 20 wide with spacing 10 total 80, so x
  // starts at cx - 40.
  total -= spacing;
  double x = cx - total / 2;
  TextStyle left = ts;
  // x is each letter's left edge, so the caller's centring must not apply a second time.
  left.align = Align::Left;
  for (char c : text) {
    drawText(p, left, std::string(1, c), x, baseline);
    x += textWidth(p, ts, std::string(1, c)) + spacing;
  }
}

void norvane(Paint& p, double w, double h) {
  const Rgb silver = hex(0xEDEFF2);
  norvaneEmblem(p, w / 2, h * 0.34, 78, silver);
  spacedText(p, TextStyle{Font::SerifBold, 76, silver, 1, Align::Center}, "NORVANE", w / 2, h * 0.8, 10);
  spacedText(p, TextStyle{Font::Sans, 24, hex(0xE2B556), 1, Align::Center}, "GAMES", w / 2, h * 0.94, 14);
}

void norvaneSquare(Paint& p, double w, double h) {
  cairo_t* cr = p.cr;
  roundedRect(cr, 2, 2, w - 4, h - 4, 26);
  fillVertical(cr, hex(0x24324F), hex(0x0F1628), 2, h - 2);
  norvaneEmblem(p, w / 2, h * 0.42, 36, hex(0xEDEFF2));
  // Spacing of 2.5 at size 19 keeps the same proportion as 10 at size 76 in the large logo.
  spacedText(p, TextStyle{Font::SerifBold, 19, hex(0xEDEFF2), 1, Align::Center}, "NORVANE", w / 2, h * 0.86, 2.5);
}

}  // namespace

// Painters that already take Paint, width and height are registered directly; lambdas fix the
// suit, colours or radius for the shared ones. The names must match the asset catalogue's, since
// painters are looked up by them.
void addWindowArt(ArtRegistry& r) {
  r.addImage("images/about/popup", [](Paint& p, double w, double h) { drawPanel(p, 0, 0, w, h, 36); });
  r.addImage("images/masti-chervi", [](Paint& p, double w, double h) { mast(p, w, h, 1); });
  r.addImage("images/masti-bubi", [](Paint& p, double w, double h) { mast(p, w, h, 2); });
  r.addImage("images/masti-kresti", [](Paint& p, double w, double h) { mast(p, w, h, 3); });
  r.addImage("images/masti-piki", [](Paint& p, double w, double h) { mast(p, w, h, 4); });
  r.addImage("images/about/notification-items-bg", itemsPanel);
  r.addImage("images/about/point", bullet);
  r.addImage("images/about/btn-green", [](Paint& p, double w, double h) { drawButton(p, 0, 0, w, h, 40, kGreen, 8); });
  // The radius stops 4 short of the sides, which leaves room for the shadow around the ring.
  r.addImage("images/about/close-btn", [](Paint& p, double w, double h) { drawCloseButton(p, w / 2, h / 2, w / 2 - 4, kGarnet); });
  r.addImage("images/norvane", norvane);
  r.addImage("modules/our-games/images/norvane-square", norvaneSquare);
}

}  // namespace artgen
