/*
 * Paints panels and buttons with cairo, back to front: soft shadow, filled body, light effects,
 * then trim. Filling or stroking uses up the current path, so the outline is laid down again for
 * each layer. Clips sit between cairo_save and cairo_restore, so they end with the layer that
 * needs them. crossPath and tickPath only add to the current path and leave colour, width and
 * stroke to the caller.
 */
#include "tools/artgen/ui_kit.h"

#include <cmath>

namespace artgen {

void drawPanel(Paint& p, double x, double y, double w, double h, double radius, std::optional<double> innerInset) {
  cairo_t* cr = p.cr;
  // room for the shadow inside the picture; a given inner inset shares it with the border
  const double m = innerInset ? *innerInset * 0.55 : std::min(w, h) * 0.03 + 4;
  // With a 400 by 300 box and no inset, m is 13: the body is 374 by 274, leaving 18.2 free below
  // it against 7.8 above.
  const double bx = x + m, by = y + m * 0.6, bw = w - 2 * m, bh = h - 2 * m;
  softShadow(p, [&](cairo_t* c) { roundedRect(c, bx, by, bw, bh, radius); }, m * 0.6, hex(0x000000), 0.55, 0,
             m * 0.35);
  roundedRect(cr, bx, by, bw, bh, radius);
  fillVertical(cr, theme::kPanelTop, theme::kPanelBottom, by, by + bh);
  cairo_save(cr);
  roundedRect(cr, bx, by, bw, bh, radius);
  // cairo_paint covers everything the clip allows, so without this the light would also fill the
  // corners outside the rounded outline.
  cairo_clip(cr);
  grain(p, bx, by, bw, bh, 0.05, 5);
  // A faint light from above.
  cairo_pattern_t* g = cairo_pattern_create_radial(bx + bw / 2, by, 0, bx + bw / 2, by, bh * 0.9);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 0.6, 0.16);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.6, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  // Gold border: a broad outer band and a fine inner line.
  const double band = std::max(3.0, std::min(w, h) * 0.012);
  // A stroke lies half on each side of its path, so moving in by half the band puts its outer edge
  // on the body's edge.
  roundedRect(cr, bx + band / 2, by + band / 2, bw - band, bh - band, radius - band / 2);
  cairo_pattern_t* gold = cairo_pattern_create_linear(0, by, 0, by + bh);
  cairo_pattern_add_color_stop_rgb(gold, 0, theme::kGoldLight.r, theme::kGoldLight.g, theme::kGoldLight.b);
  cairo_pattern_add_color_stop_rgb(gold, 0.5, theme::kGold.r, theme::kGold.g, theme::kGold.b);
  cairo_pattern_add_color_stop_rgb(gold, 1, theme::kGoldDark.r, theme::kGoldDark.g, theme::kGoldDark.b);
  cairo_set_source(cr, gold);
  cairo_set_line_width(cr, band);
  cairo_stroke(cr);
  cairo_pattern_destroy(gold);
  // Takes the shadow margin back off: an inset of 40 gives m = 22 and inner = 18, so the line's
  // sides lie 40 from the box's left and right.
  const double inner = innerInset ? *innerInset - m : band * 2.6;
  // The floor of 2 keeps the corner radius positive when the line sits deeper than the radius.
  roundedRect(cr, bx + inner, by + inner, bw - 2 * inner, bh - 2 * inner, std::max(2.0, radius - inner));
  setColor(cr, theme::kGold, 0.55);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

void drawButton(Paint& p, double x, double y, double w, double h, double radius, const ButtonColors& c,
                double shadow) {
  cairo_t* cr = p.cr;
  const double bh = h - shadow;
  softShadow(p, [&](cairo_t* k) { roundedRect(k, x + 1.5, y + 2, w - 3, bh, radius); }, shadow * 0.5,
             hex(0x000000), 0.5, 0, shadow * 0.6);
  roundedRect(cr, x + 1, y + 1, w - 2, bh - 1, radius);
  setColor(cr, c.border);
  cairo_fill(cr);
  // Laid over the border fill 1.5 further in, with the radius reduced alike, which leaves an even
  // rim of border colour.
  roundedRect(cr, x + 2.5, y + 2.5, w - 5, bh - 5, radius - 1.5);
  fillVertical(cr, c.top, c.bottom, y + 2.5, y + bh - 2.5);
  gloss(cr, x + 2.5, y + 2.5, w - 5, bh - 5, radius - 1.5, 0.35);
  roundedRect(cr, x + 3.5, y + 3.5, w - 7, bh - 7, radius - 2.5);
  setColor(cr, hex(0xFFFFFF), 0.25);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void drawRoundButton(Paint& p, double cx, double cy, double r, const ButtonColors& c) {
  cairo_t* cr = p.cr;
  softShadow(p, [&](cairo_t* k) {
    // Keeps cairo_arc from joining its start to an earlier current point with a line.
    cairo_new_sub_path(k);
    cairo_arc(k, cx, cy, r, 0, 2 * M_PI);
  }, r * 0.08, hex(0x000000), 0.5, 0, r * 0.06);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_pattern_t* ring = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
  cairo_pattern_add_color_stop_rgb(ring, 0, theme::kGoldLight.r, theme::kGoldLight.g, theme::kGoldLight.b);
  cairo_pattern_add_color_stop_rgb(ring, 1, theme::kGoldDark.r, theme::kGoldDark.g, theme::kGoldDark.b);
  cairo_set_source(cr, ring);
  cairo_fill(cr);
  cairo_pattern_destroy(ring);
  const double inner = r * 0.88;
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, inner, 0, 2 * M_PI);
  fillRadial(cr, cx, cy - inner * 0.4, inner * 1.4, c.top, c.bottom);
  cairo_save(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, inner, 0, 2 * M_PI);
  // Keeps the highlight ellipse, which nearly reaches the top of the face, off the gold ring.
  cairo_clip(cr);
  ellipsePath(cr, cx, cy - inner * 0.55, inner * 0.75, inner * 0.42);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - inner, 0, cy - inner * 0.1);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

void crossPath(cairo_t* cr, double cx, double cy, double half) {
  cairo_move_to(cr, cx - half, cy - half);
  cairo_line_to(cr, cx + half, cy + half);
  cairo_move_to(cr, cx + half, cy - half);
  cairo_line_to(cr, cx - half, cy + half);
}

void tickPath(cairo_t* cr, double cx, double cy, double size) {
  cairo_move_to(cr, cx - size * 0.45, cy);
  cairo_line_to(cr, cx - size * 0.12, cy + size * 0.32);
  cairo_line_to(cr, cx + size * 0.48, cy - size * 0.36);
}

void drawCloseButton(Paint& p, double cx, double cy, double r, const ButtonColors& c) {
  drawRoundButton(p, cx, cy, r, c);
  cairo_t* cr = p.cr;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The dark copy goes first, lower by 0.04 r and wider, so it shows as a shadow around the cream
  // cross.
  crossPath(cr, cx, cy + r * 0.04, r * 0.34);
  setColor(cr, hex(0x000000), 0.35);
  cairo_set_line_width(cr, r * 0.26);
  cairo_stroke(cr);
  crossPath(cr, cx, cy, r * 0.34);
  setColor(cr, theme::kCream);
  cairo_set_line_width(cr, r * 0.2);
  cairo_stroke(cr);
}

}  // namespace artgen
