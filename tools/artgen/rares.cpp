// The 52 rare pictures: thirteen little landscapes, each at dawn, by day, at sunset and at night,
// in a gold frame with the picture's number.
#include <cstdio>
#include <string>

#include "tools/artgen/art_registry.h"
#include "tools/artgen/card_common.h"
#include "tools/artgen/rare_scenes.h"

namespace artgen {
namespace {

using rare::kPh;
using rare::kPw;
using rare::kPx;
using rare::kPy;

// Fills the whole card with gold, so it must run before the picture, which covers the middle.
void frame(Paint& p, int n) {
  cairo_t* cr = p.cr;
  const Rgb goldLight = hex(0xF6D77A), goldDark = hex(0x9C6B16), ink = hex(0x2B1D0E);
  cardOutline(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, kCardW, kCardH);
  cairo_pattern_add_color_stop_rgb(g, 0, goldLight.r, goldLight.g, goldLight.b);
  cairo_pattern_add_color_stop_rgb(g, 0.5, goldDark.r, goldDark.g, goldDark.b);
  cairo_pattern_add_color_stop_rgb(g, 1, goldLight.r, goldLight.g, goldLight.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  roundedRect(cr, kPx - 1.5, kPy - 1.5, kPw + 3, kPh + 3, 5);
  setColor(cr, ink);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // The plate with the picture's number.
  roundedRect(cr, 48, 215, 64, 26, 6);
  setColor(cr, hex(0x2B1D0E));
  cairo_fill(cr);
  char label[16];
  // Two digits at least: 7 becomes "07".
  std::snprintf(label, sizeof label, "%02d", n);
  TextStyle ts{Font::SerifBold, 20, goldLight, 1, Align::Center};
  drawTextMiddle(p, ts, label, kCardW / 2, 228);
  for (double x : {34.0, 126.0}) {
    starPath(cr, x, 228, 6, 2.5, 5);
    setColor(cr, ink);
    cairo_fill(cr);
  }
  cardOutline(cr, 0.75);
  setColor(cr, goldDark);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void drawRare(Paint& p, int n) {
  frame(p, n);
  cairo_save(p.cr);
  // The scenes draw past their edges, and this clip trims them to the rounded picture area; the
  // restore lifts it again.
  roundedRect(p.cr, kPx, kPy, kPw, kPh, 4);
  cairo_clip(p.cr);
  // Numbers run through all thirteen scenes before the time advances: 17 gives kind 3 and time 1,
  // the dunes by day, and 52 gives kind 12 at night.
  const int kind = (n - 1) % rare::kSceneCount, time = (n - 1) / rare::kSceneCount;
  // The seed depends on the scene alone, so its four pictures share the same land, while the grain
  // below differs for each number.
  rare::scene(p.cr, kind, rare::lightOf(time), 900u + static_cast<unsigned>(kind));
  grain(p, kPx, kPy, kPw, kPh, 0.04, 77u + static_cast<unsigned>(n));
  cairo_restore(p.cr);
}

}  // namespace

// All sheets share one painter, since the frame's name alone picks the picture. Each name must
// start with a number, or std::stoi throws.
void addRareArt(ArtRegistry& r) {
  for (const char* sheet : {"images/cards/rare1-9", "images/cards/rare10-18", "images/cards/rare19-27",
                            "images/cards/rare28-36", "images/cards/rare37-44", "images/cards/rare45-52"})
    r.addSheet(sheet, [](Paint& p, const std::string& frame) { drawRare(p, std::stoi(frame)); });
}

}  // namespace artgen
