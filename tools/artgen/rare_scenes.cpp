// The thirteen scenes of the rare pictures, each drawn over the sky in the light it is given.
#include "tools/artgen/rare_scenes.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/rare_scenery.h"

namespace artgen::rare {
namespace {

// Mountains over a lake.
void mountainsOverALake(cairo_t* cr, const Light& l, unsigned seed, Random& rnd) {
  // The order makes the depth: the water covers the lower parts of the far ridges, giving a level
  // shore, and the near ridge then covers part of the water. Each ridge adds its own offset to the
  // seed, so no two share a silhouette.
  ridge(cr, 0.42, 0.35, 3, seed + 1, l.far);
  ridge(cr, 0.52, 0.25, 4, seed + 2, l.mid);
  water(cr, l, 0.62, rnd);
  ridge(cr, 0.9, 0.12, 5, seed + 3, l.near);
  // Heights fall from 26 to 18 towards the right.
  for (int i = 0; i < 5; ++i) pine(cr, px(0.08 + i * 0.05), py(0.95), 26 - i * 2, darken(l.near, 0.3));
}

// A lighthouse on rocks by the sea.
void lighthouse(cairo_t* cr, const Light& l, unsigned seed, Random& rnd) {
  water(cr, l, 0.58, rnd);
  ridge(cr, 0.86, 0.2, 3, seed + 4, l.near);
  const double bx = px(0.62), by = py(0.8);
  cairo_move_to(cr, bx - 10, by);
  cairo_line_to(cr, bx - 6, by - 70);
  cairo_line_to(cr, bx + 6, by - 70);
  cairo_line_to(cr, bx + 10, by);
  cairo_close_path(cr);
  setColor(cr, hex(0xF4F1EA));
  cairo_fill(cr);
  // The bands narrow with the tower, 20, 17 and 14 wide, by moving in 1.5 on each side per step.
  for (int s = 0; s < 3; ++s) {
    cairo_rectangle(cr, bx - 10 + s * 1.5, by - 18 - s * 20, 20 - s * 3, 8);
  }
  setColor(cr, hex(0xC62828));
  cairo_fill(cr);
  cairo_rectangle(cr, bx - 7, by - 80, 14, 10);
  setColor(cr, l.lit);
  cairo_fill(cr);
  cairo_move_to(cr, bx - 9, by - 80);
  cairo_line_to(cr, bx, by - 88);
  cairo_line_to(cr, bx + 9, by - 80);
  setColor(cr, hex(0x263238));
  cairo_fill(cr);
  // The beam uses the same test as the windows of house, so it shines at every time but day. It
  // widens from the lamp to the left edge of the picture.
  if (l.night || l.sunY > 0.5) {
    cairo_move_to(cr, bx, by - 75);
    cairo_line_to(cr, kPx, py(0.18));
    cairo_line_to(cr, kPx, py(0.32));
    cairo_close_path(cr);
    setColor(cr, l.lit, 0.25);
    cairo_fill(cr);
  }
}

// A sailboat.
void sailboat(cairo_t* cr, const Light& l, unsigned seed, Random& rnd) {
  // Drawn before the water, whose top edge at 0.6 cuts the land off in a straight horizon.
  ridge(cr, 0.56, 0.08, 2, seed + 5, l.far);
  water(cr, l, 0.6, rnd);
  const double bx = px(0.45), by = py(0.74);
  cairo_move_to(cr, bx - 28, by);
  cairo_line_to(cr, bx + 30, by);
  cairo_line_to(cr, bx + 22, by + 9);
  cairo_line_to(cr, bx - 22, by + 9);
  cairo_close_path(cr);
  setColor(cr, hex(0x5D3A1A));
  cairo_fill(cr);
  cairo_move_to(cr, bx, by - 2);
  cairo_line_to(cr, bx, by - 78);
  cairo_line_to(cr, bx + 30, by - 6);
  cairo_close_path(cr);
  setColor(cr, mix(hex(0xFFFFFF), l.sun, 0.3));
  cairo_fill(cr);
  // The second sail stands 2 units left of the first; the gap between them lets the background
  // show.
  cairo_move_to(cr, bx - 2, by - 8);
  cairo_line_to(cr, bx - 2, by - 62);
  cairo_line_to(cr, bx - 24, by - 8);
  cairo_close_path(cr);
  setColor(cr, hex(0xC0392B));
  cairo_fill(cr);
}

// Dunes and pyramids.
void dunesAndPyramids(cairo_t* cr, const Light& l, unsigned seed, Random& /*rnd*/) {
  for (int k = 0; k < 2; ++k) {
    // The second pyramid is smaller, 26 against 40, and stands on the same ground line.
    const double bx = px(0.3 + k * 0.35), by = py(0.66), s = 40 - k * 14;
    cairo_move_to(cr, bx - s, by);
    cairo_line_to(cr, bx, by - s * 0.9);
    cairo_line_to(cr, bx + s, by);
    cairo_close_path(cr);
    setColor(cr, mix(hex(0xD9A55B), l.far, 0.45));
    cairo_fill(cr);
    // A darker triangle laid over the right part of the first one, from the same apex, turns the
    // flat shape into two faces.
    cairo_move_to(cr, bx, by - s * 0.9);
    cairo_line_to(cr, bx + s, by);
    cairo_line_to(cr, bx + s * 0.2, by);
    cairo_close_path(cr);
    setColor(cr, mix(hex(0x9C6B35), l.near, 0.4));
    cairo_fill(cr);
  }
  // The dunes come after the pyramids so that their crests can bury the bases.
  ridge(cr, 0.72, 0.14, 2, seed + 6, mix(hex(0xE2B36A), l.mid, 0.35));
  ridge(cr, 0.86, 0.14, 2.5, seed + 7, mix(hex(0xC48A45), l.near, 0.4));
}

// A cabin in the pines.
void cabinInThePines(cairo_t* cr, const Light& l, unsigned seed, Random& /*rnd*/) {
  ridge(cr, 0.5, 0.22, 3, seed + 8, l.far);
  // Ground lines repeat every three trees and heights every four, so among these twelve no pair of
  // the two occurs twice.
  for (int i = 0; i < 12; ++i) pine(cr, px(0.04 + i * 0.085), py(0.66 + 0.02 * (i % 3)), 36 + (i % 4) * 6, l.mid);
  ridge(cr, 0.8, 0.06, 2, seed + 9, l.near);
  house(cr, px(0.4), py(0.83), 34, 20, hex(0x8D5A3B), hex(0x5B2F1C), l);
  for (int i = 0; i < 4; ++i) pine(cr, px(0.08 + i * 0.28), py(0.99), 44, darken(l.near, 0.35));
}

// Hot-air balloons over hills.
void balloonsOverHills(cairo_t* cr, const Light& l, unsigned seed, Random& /*rnd*/) {
  ridge(cr, 0.7, 0.15, 2, seed + 10, l.mid);
  ridge(cr, 0.86, 0.12, 3, seed + 11, l.near);
  const Rgb colours[3][2] = {{hex(0xE53935), hex(0xFDD835)}, {hex(0x1E88E5), hex(0xFFFFFF)}, {hex(0x43A047), hex(0xFB8C00)}};
  // Each row holds the centre as fractions of the picture, then the radius in content units; the
  // smaller balloons look farther away.
  const double pos[3][3] = {{0.35, 0.38, 22}, {0.72, 0.26, 14}, {0.2, 0.18, 9}};
  for (int b = 0; b < 3; ++b) {
    const double bx = px(pos[b][0]), by = py(pos[b][1]), r = pos[b][2];
    // Six stripes run from the crown to the neck. The right edge a1 of one stripe is the left edge
    // a0 of the next, so they meet without gaps: for r = 22 the first goes from -22 to about
    // -14.7. The factors 1.2 and 0.3 bulge the sides and draw the neck in.
    for (int s = 0; s < 6; ++s) {
      cairo_save(cr);
      cairo_translate(cr, bx, by);
      cairo_scale(cr, 1, 1.15);
      cairo_move_to(cr, 0, -r);
      const double a0 = -r + s * r / 3, a1 = a0 + r / 3;
      cairo_curve_to(cr, a0 * 1.2, -r, a0 * 1.2, r * 0.5, a0 * 0.3, r * 1.0);
      cairo_line_to(cr, a1 * 0.3, r * 1.0);
      cairo_curve_to(cr, a1 * 1.2, r * 0.5, a1 * 1.2, -r, 0, -r);
      cairo_close_path(cr);
      // The path keeps the stretched shape after the restore, because cairo transforms points as
      // they are added.
      cairo_restore(cr);
      setColor(cr, colours[b][s % 2]);
      cairo_fill(cr);
    }
    // The stretch puts the neck at 1.15r, so the basket hangs 0.3r below it.
    cairo_rectangle(cr, bx - r * 0.2, by + r * 1.45, r * 0.4, r * 0.3);
    setColor(cr, hex(0x6D4C2F));
    cairo_fill(cr);
  }
}

// A castle on a hill.
void castleOnAHill(cairo_t* cr, const Light& l, unsigned seed, Random& /*rnd*/) {
  ridge(cr, 0.62, 0.25, 1.5, seed + 12, l.mid);
  const double bx = px(0.5), by = py(0.55);
  const Rgb stone = mix(hex(0x9E9E9E), l.far, 0.4);
  cairo_rectangle(cr, bx - 30, by - 28, 60, 30);
  // The outer towers end flush with the wall, at -30 and 30, and all three reach 2 units into it.
  // The rectangles wind the same way, so the overlaps fill solidly under cairo's default rule.
  for (int t : {-30, -6, 18}) cairo_rectangle(cr, bx + t, by - 46, 12, 20);
  setColor(cr, stone);
  cairo_fill(cr);
  for (int t : {-30, -6, 18}) {
    cairo_move_to(cr, bx + t - 2, by - 46);
    cairo_line_to(cr, bx + t + 6, by - 58);
    cairo_line_to(cr, bx + t + 14, by - 46);
    cairo_close_path(cr);
  }
  setColor(cr, hex(0x8E2B2B));
  cairo_fill(cr);
  cairo_move_to(cr, bx - 6, by + 2);
  cairo_line_to(cr, bx - 6, by - 10);
  // With y pointing down, the angles from pi to 2 pi pass over the top, making the arch. The arc
  // joins itself to the left side by a line, and the fill closes the open bottom.
  cairo_arc(cr, bx, by - 10, 6, M_PI, 2 * M_PI);
  cairo_line_to(cr, bx + 6, by + 2);
  setColor(cr, hex(0x3E2723));
  cairo_fill(cr);
  cairo_rectangle(cr, bx - 22, by - 20, 4, 6);
  cairo_rectangle(cr, bx + 18, by - 20, 4, 6);
  setColor(cr, l.night || l.sunY > 0.5 ? l.lit : hex(0x37474F));
  cairo_fill(cr);
  ridge(cr, 0.88, 0.1, 3, seed + 13, l.near);
}

// A windmill among fields.
void windmillAmongFields(cairo_t* cr, const Light& l, unsigned seed, Random& /*rnd*/) {
  ridge(cr, 0.66, 0.06, 2, seed + 14, l.mid);
  // Each field reaches down to the bottom of the picture and the next one covers most of it,
  // leaving a strip about 0.07 of the height. The boundaries slope at first and level out: 0.70
  // against 0.68 for the first, 0.98 on both sides for the last.
  for (int k = 0; k < 5; ++k) {
    cairo_move_to(cr, kPx, py(0.7 + k * 0.07));
    cairo_line_to(cr, kPx + kPw, py(0.68 + k * 0.075));
    cairo_line_to(cr, kPx + kPw, kPy + kPh);
    cairo_line_to(cr, kPx, kPy + kPh);
    cairo_close_path(cr);
    setColor(cr, k % 2 ? mix(hex(0xE0B84C), l.near, 0.35) : mix(hex(0x7CB342), l.near, 0.35));
    cairo_fill(cr);
  }
  const double bx = px(0.6), by = py(0.7);
  cairo_move_to(cr, bx - 11, by);
  cairo_line_to(cr, bx - 7, by - 50);
  cairo_line_to(cr, bx + 7, by - 50);
  cairo_line_to(cr, bx + 11, by);
  cairo_close_path(cr);
  setColor(cr, mix(hex(0xECE0C8), l.far, 0.3));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, bx, by - 50);
  cairo_rotate(cr, 0.35 + 7);  // the sails' angle
  // The rotation adds up, so each sail is laid out a quarter turn from the last around the hub.
  // Only the starting angle modulo a quarter turn shows. Each sail begins 2 units from the hub and
  // ends at 40.
  for (int blade = 0; blade < 4; ++blade) {
    cairo_rotate(cr, M_PI / 2);
    cairo_rectangle(cr, 2, -3.5, 38, 7);
  }
  setColor(cr, hex(0x6D4C41));
  cairo_fill(cr);
  cairo_restore(cr);
}

// A city skyline.
void citySkyline(cairo_t* cr, const Light& l, unsigned seed, Random& /*rnd*/) {
  // The buildings draw from their own generator because the sky uses up numbers from the shared
  // one only at night. Taken from there, the skyline would change with the hour.
  Random b(seed + 15);
  for (int layer = 0; layer < 2; ++layer) {
    // Starting 4 units outside the picture avoids a fixed gap at the left edge. Steps of 10 to 18
    // against widths of 9 to 16 let neighbours overlap or stand apart.
    for (double x = kPx - 4; x < kPx + kPw; x += b.range(10, 18)) {
      const double h = b.range(30, 90) * (layer ? 0.75 : 1.0);
      const double w = b.range(9, 16);
      const double base = py(0.78 + layer * 0.08);
      // The extra 60 units carry the walls below the picture's bottom: the back row's base is at
      // about 165 and the bottom at 209.
      cairo_rectangle(cr, x, base - h, w, h + 60);
      setColor(cr, layer ? l.near : l.mid);
      cairo_fill(cr);
      // Every window place takes one number whether or not it is lit, so the buildings that follow
      // are the same by day and night. The lower daytime threshold also means that each window lit
      // by day is lit at night.
      for (double wy = base - h + 5; wy < base - 4; wy += 7)
        for (double wx = x + 2; wx < x + w - 3; wx += 4)
          if (b.uniform() < (l.night ? 0.55 : 0.15)) cairo_rectangle(cr, wx, wy, 1.8, 2.6);
      setColor(cr, l.lit, l.night ? 0.95 : 0.5);
      cairo_fill(cr);
    }
  }
}

// A palm island.
void palmIsland(cairo_t* cr, const Light& l, unsigned /*seed*/, Random& rnd) {
  water(cr, l, 0.6, rnd);
  ellipsePath(cr, px(0.5), py(0.78), 46, 9);
  setColor(cr, mix(hex(0xF2D29B), l.near, 0.3));
  cairo_fill(cr);
  const double bx = px(0.5), by = py(0.76);
  cairo_move_to(cr, bx - 2, by);
  // The trunk leans right and ends at (bx + 14, by - 70), where the fronds start; move both
  // together.
  cairo_curve_to(cr, bx, by - 30, bx + 10, by - 55, bx + 14, by - 70);
  setColor(cr, mix(hex(0x6D4C2F), l.near, 0.5));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  for (int f = 0; f < 6; ++f) {
    // The fan is even about straight up, from -1.375 to 1.375 radians. The end points sit 8 units
    // lower than a plain ellipse would put them, so the outermost tips droop about 3 units below
    // the crown while the middle ones rise about 17 above it.
    const double a = -M_PI / 2 + (f - 2.5) * 0.55;
    cairo_move_to(cr, bx + 14, by - 70);
    cairo_curve_to(cr, bx + 14 + 16 * std::cos(a), by - 76 + 12 * std::sin(a), bx + 14 + 28 * std::cos(a),
                   by - 70 + 22 * std::sin(a) + 8, bx + 14 + 32 * std::cos(a), by - 62 + 26 * std::sin(a));
    setColor(cr, mix(hex(0x2E7D32), l.near, 0.45));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
  }
}

// A volcano.
void volcano(cairo_t* cr, const Light& l, unsigned seed, Random& /*rnd*/) {
  ridge(cr, 0.68, 0.1, 2, seed + 16, l.far);
  const double bx = px(0.5), by = py(0.78);
  cairo_move_to(cr, bx - 70, by);
  cairo_line_to(cr, bx - 12, by - 62);
  cairo_line_to(cr, bx + 12, by - 62);
  cairo_line_to(cr, bx + 70, by);
  cairo_close_path(cr);
  setColor(cr, l.mid);
  cairo_fill(cr);
  // The three streams leave the crater 4 units apart and spread to 14 apart lower down. They share
  // one path and one stroke.
  for (int k = 0; k < 3; ++k) {
    cairo_move_to(cr, bx - 4 + k * 4, by - 62);
    cairo_curve_to(cr, bx - 8 + k * 6, by - 40, bx - 14 + k * 10, by - 30, bx - 18 + k * 14, by - 10);
  }
  setColor(cr, hex(0xFF6F00));
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // Puffs grow from radius 7 to 17 as they rise and overlap their neighbours. Filling them as one
  // path keeps the opacity even, where separate fills would show denser patches at the overlaps.
  // The new sub-path stops cairo from joining the circles with lines.
  for (int k = 0; k < 5; ++k) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, bx + k * 5 - 8, by - 72 - k * 12, 7 + k * 2.5, 0, 2 * M_PI);
  }
  setColor(cr, mix(hex(0x8D8D8D), l.far, 0.4), 0.85);
  cairo_fill(cr);
  ridge(cr, 0.9, 0.08, 3, seed + 17, l.near);
}

// Snowy peaks, with the northern lights by night.
void snowyPeaks(cairo_t* cr, const Light& l, unsigned seed, Random& /*rnd*/) {
  // The bands come before the peaks, which then stand in front of them. All three end at 0.45, so
  // their thin colours build up towards the bottom; adding the band number shifts each wave.
  if (l.night) {
    for (int band = 0; band < 3; ++band) {
      cairo_move_to(cr, kPx, py(0.2 + band * 0.06));
      for (double x = 0; x <= kPw; x += 4)
        cairo_line_to(cr, kPx + x, py(0.2 + band * 0.06) + 10 * std::sin(x / 18 + band));
      cairo_line_to(cr, kPx + kPw, py(0.45));
      cairo_line_to(cr, kPx, py(0.45));
      cairo_close_path(cr);
      setColor(cr, band == 1 ? hex(0x7C4DFF) : hex(0x1DE9B6), 0.22);
      cairo_fill(cr);
    }
  }
  // Each row holds the summit's position as fractions, then a size that sets the half-width (1.3
  // times) and the snow cap.
  const double peaks[3][3] = {{0.25, 0.42, 48}, {0.62, 0.34, 62}, {0.9, 0.46, 40}};
  for (const auto& pk : peaks) {
    const double bx = px(pk[0]), top = py(pk[1]), s = pk[2];
    cairo_move_to(cr, bx - s * 1.3, py(0.75));
    cairo_line_to(cr, bx, top);
    cairo_line_to(cr, bx + s * 1.3, py(0.75));
    cairo_close_path(cr);
    setColor(cr, l.far);
    cairo_fill(cr);
    cairo_move_to(cr, bx - s * 0.35, top + s * 0.32);
    cairo_line_to(cr, bx, top);
    cairo_line_to(cr, bx + s * 0.35, top + s * 0.32);
    // The cap's lower edge zigzags between 0.24s and 0.34s below the summit.
    cairo_line_to(cr, bx + s * 0.12, top + s * 0.24);
    cairo_line_to(cr, bx, top + s * 0.34);
    cairo_line_to(cr, bx - s * 0.14, top + s * 0.25);
    cairo_close_path(cr);
    setColor(cr, mix(hex(0xFFFFFF), l.skyBottom, 0.2));
    cairo_fill(cr);
  }
  ridge(cr, 0.86, 0.08, 2, seed + 18, mix(hex(0xE8EEF5), l.near, 0.4));
  for (int i = 0; i < 6; ++i) pine(cr, px(0.06 + i * 0.18), py(0.98), 30 + (i % 2) * 8, darken(l.near, 0.2));
}

// A ringed planet over a rocky plain.
void ringedPlanet(cairo_t* cr, const Light& l, unsigned seed, Random& /*rnd*/) {
  const double bx = px(0.42), by = py(0.36), r = 30;
  cairo_new_sub_path(cr);
  cairo_arc(cr, bx, by, r, 0, 2 * M_PI);
  // The gradient runs corner to corner, so the planet is bright at the upper left and dark at the
  // lower right.
  cairo_pattern_t* g = cairo_pattern_create_linear(bx - r, by - r, bx + r, by + r);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.75, 0.45);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.3, 0.2);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_save(cr);
  cairo_translate(cr, bx, by);
  cairo_rotate(cr, -0.35);
  cairo_scale(cr, 1, 0.28);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, r * 1.7, 0, 2 * M_PI);
  // Restoring before the stroke keeps the ring 3 units thick all round; under the squashed scale
  // its flat parts would be only 0.84 thick. The path itself stays an ellipse, 51 by about 14.3 in
  // half-axes.
  cairo_restore(cr);
  setColor(cr, hex(0xF3E0B5), 0.85);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  ridge(cr, 0.8, 0.18, 4, seed + 19, l.mid);
  ridge(cr, 0.92, 0.1, 6, seed + 20, l.near);
}

using SceneFunction = void (*)(cairo_t* cr, const Light& l, unsigned seed, Random& rnd);

// In the order of the pictures' numbers.
constexpr SceneFunction kScenes[kSceneCount] = {
    mountainsOverALake, lighthouse,  sailboat,   dunesAndPyramids, cabinInThePines, balloonsOverHills, castleOnAHill,
    windmillAmongFields, citySkyline, palmIsland, volcano,          snowyPeaks,      ringedPlanet,
};

}  // namespace

// The sky and the scene share one generator, and the sky takes 120 numbers for its stars at night
// only, so water glints differ between night and the other times. Ridges use the seed directly and
// keep their shape. `kind` is limited only from above and must not be negative.
void scene(cairo_t* cr, int kind, const Light& l, unsigned seed) {
  Random rnd(seed);
  sky(cr, l, rnd);
  kScenes[std::min(kind, kSceneCount - 1)](cr, l, seed, rnd);
}

}  // namespace artgen::rare
