// The 52 covers, in four series of thirteen: ornament, deco, nature and night sky. Every cover is
// point-symmetric like a printed card back, so it reads the same either way up.
#include <cmath>

#include "tools/artgen/back_patterns.h"
#include "tools/artgen/backs.h"
#include "tools/artgen/card_common.h"
#include "tools/artgen/random.h"
#include "tools/artgen/suits.h"

namespace artgen {
namespace {

constexpr double kM = 7;  // the light margin
// The panel inside the margin; the drawing functions below place their shapes relative to it or to
// the card's centre.
constexpr double kX = kM, kY = kM, kW = kCardW - 2 * kM, kH = kCardH - 2 * kM;
constexpr double kCx = kCardW / 2, kCy = kCardH / 2;

void circle(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

// Runs `draw` twice, the second time turned by half a turn around the card's centre.
template <typename Draw>
void bothWays(cairo_t* cr, Draw draw) {
  for (int half = 0; half < 2; ++half) {
    cairo_save(cr);
    if (half) {
      // The shift and the half turn together send (x, y) to (kCardW - x, kCardH - y), so draw can
      // work in ordinary card coordinates for the top half both times. The save and restore around
      // it also undo its colour and line width, while settings made before bothWays reach both
      // passes.
      cairo_translate(cr, kCardW, kCardH);
      cairo_rotate(cr, M_PI);
    }
    draw();
    cairo_restore(cr);
  }
}

void frameLines(cairo_t* cr, Rgb color, double inset, double width, double alpha = 1) {
  // The corners tighten as the frame moves inwards: inset 4 gives radius 6, inset 8 gives 4, and
  // from inset 12 on the radius stays at 2.
  roundedRect(cr, kX + inset, kY + inset, kW - 2 * inset, kH - 2 * inset, std::max(2.0, 8 - inset * 0.5));
  setColor(cr, color, alpha);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Series 1: a patterned field, a framed medallion and corner fleurons.
void ornament(Paint& p, int k) {
  cairo_t* cr = p.cr;
  const double hue = std::fmod(0.02 + k * 0.077, 1.0);
  // The first two colours move with k through the hue, while the third keeps its hue of 0.12 on
  // every cover of the series.
  const BackPalette pal{hsv(hue, 0.7, 0.45), hsv(hue + 0.02, 0.5, 0.75), hsv(0.12, 0.45, 0.96)};
  // The remainder starts the patterns again from the first when k reaches Count.
  const auto pattern = static_cast<BackPattern>(k % static_cast<int>(BackPattern::Count));
  fillBackPattern(cr, pattern, pal, kX, kY, kW, kH, 0.85 + 0.1 * (k % 3));
  frameLines(cr, pal.accent, 5, 1.6);
  frameLines(cr, pal.accent, 8, 0.7, 0.8);
  bothWays(cr, [&] {
    for (double side : {-1.0, 1.0}) {
      // The place is 16 inside the panel's top and side edges. The two sides give the top corners,
      // and bothWays adds the bottom ones.
      const double x = kCx + side * (kW / 2 - 16), y = kY + 16;
      cairo_save(cr);
      cairo_translate(cr, x, y);
      // A scale of -1 mirrors the left fleuron, so both lean towards the middle of the card.
      cairo_scale(cr, side, 1);
      for (int l = 0; l < 3; ++l) {
        cairo_save(cr);
        // Three leaves, 0.6 radians apart around a tilt of 45 degrees. Each ellipse has its base
        // at the corner point, since its centre is 6 away and its long radius is 6.
        cairo_rotate(cr, -M_PI / 4 + (l - 1) * 0.6);
        ellipsePath(cr, 0, -6, 2.6, 6);
        // Restoring the state undoes the rotation but keeps the path, so the three leaves add up
        // and one fill paints them.
        cairo_restore(cr);
      }
      setColor(cr, pal.accent);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  });
  cairo_save(cr);
  cairo_translate(cr, kCx, kCy);
  cairo_scale(cr, 1, 1.25);
  circle(cr, 0, 0, 32);
  // The circle of 32 has become an oval of 32 by 40. The scale is undone before the stroke, or the
  // rim would be thicker at the top and bottom than at the sides.
  cairo_restore(cr);
  setColor(cr, darken(pal.ground, 0.25));
  cairo_fill_preserve(cr);
  setColor(cr, pal.accent);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  drawSuit(cr, k % 4 + 1, kCx, kCy, 30, pal.accent);
}

// Fans opening from the top corners.
void decoFans(cairo_t* cr, int k) {
  // Side 0 is the left corner, with a quarter arc from 0 to 90 degrees, and side 1 the right
  // corner, from 90 to 180, so both open into the panel. deco comes here with k = 0, 4, 8 and 12,
  // which gives 6, 7, 8 and 9 arcs a corner.
  for (double side : {0.0, 1.0})
    for (int r = 1; r <= 6 + k / 4; ++r) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, kX + side * kW, kY, r * 9.0, side ? M_PI / 2 : 0, side ? M_PI : M_PI / 2);
      cairo_stroke(cr);
    }
}

// Rays rising from the bottom edge of the top half.
void decoRays(cairo_t* cr, int k) {
  for (int i = 0; i <= 12 + k; ++i) {
    // The angles run from pi to two pi, the half circle above the starting point. With k = 1 there
    // are 14 rays, pi / 13 apart. Any length beyond the panel is cut off by the clip in drawCover.
    const double a = M_PI + i * M_PI / (12 + k);
    cairo_move_to(cr, kCx, kCy - 8);
    cairo_line_to(cr, kCx + 200 * std::cos(a), kCy - 8 + 200 * std::sin(a));
  }
  cairo_stroke(cr);
}

// Stepped arches.
void decoArches(cairo_t* cr, int k) {
  for (int i = 0; i < 5 + k / 4; ++i) {
    // Each arch is 12 wider to either side than the last and starts 3 lower. Its shoulder lies 12
    // - 2i below its lintel, so the step shrinks from 12 at i = 0 to nothing at i = 6, the last
    // arch when k = 10.
    const double w = 20 + i * 12, top = kY + 12 + i * 3;
    cairo_move_to(cr, kCx - w, kCy - 10);
    cairo_line_to(cr, kCx - w, top + 30 - i * 2);
    cairo_line_to(cr, kCx - w + 8, top + 30 - i * 2);
    cairo_line_to(cr, kCx - w + 8, top + 18);
    cairo_line_to(cr, kCx + w - 8, top + 18);
    cairo_line_to(cr, kCx + w - 8, top + 30 - i * 2);
    cairo_line_to(cr, kCx + w, top + 30 - i * 2);
    cairo_line_to(cr, kCx + w, kCy - 10);
  }
  cairo_stroke(cr);
}

// Chevrons stacked towards the middle.
void decoChevrons(cairo_t* cr, int k) {
  for (int i = 0; i < 9 + k / 4; ++i) {
    // The chevrons are 10 apart and their points hang 22 below their ends, so each point reaches
    // past the ends of the next two.
    const double y = kY + 10 + i * 10;
    cairo_move_to(cr, kX + 6, y);
    cairo_line_to(cr, kCx, y + 22);
    cairo_line_to(cr, kX + kW - 6, y);
  }
  cairo_stroke(cr);
}

// Series 2: gold lines on a dark ground, in the manner of the nineteen-twenties.
void deco(Paint& p, int k) {
  cairo_t* cr = p.cr;
  const Rgb grounds[13] = {hex(0x0E1A33), hex(0x121212), hex(0x0B3B2E), hex(0x4A0E1C), hex(0x0B3C42),
                           hex(0x3A1440), hex(0x25282D), hex(0x1C3A1A), hex(0x0A1030), hex(0x3D0A12),
                           hex(0x2C3A4A), hex(0x2E1C12), hex(0x20124A)};
  const Rgb metals[3] = {hex(0xE2B556), hex(0xD8DCE2), hex(0xD08A5A)};
  // grounds has one entry for each k from 0 to 12, so k must stay in that range. The metals repeat
  // every three covers and the designs every four, so a pair of the two first recurs at k = 12, on
  // another ground.
  const Rgb ground = grounds[k], metal = metals[k % 3];
  setColor(cr, ground);
  cairo_rectangle(cr, kX, kY, kW, kH);
  cairo_fill(cr);
  // Set before bothWays because the four line patterns choose no width of their own.
  cairo_set_line_width(cr, 1.0);
  bothWays(cr, [&] {
    setColor(cr, metal, 0.9);
    switch (k % 4) {
      case 0:
        return decoFans(cr, k);
      case 1:
        return decoRays(cr, k);
      case 2:
        return decoArches(cr, k);
      default:
        return decoChevrons(cr, k);
    }
  });
  frameLines(cr, metal, 4, 1.4);
  // The central jewel: nested diamonds.
  for (int i = 0; i < 4; ++i) {
    // The diamonds shrink from 30 to 23, 16 and 9 and are painted from the largest down, so each
    // smaller one stays visible. Their fills alternate, ground first and metal last.
    const double r = 30 - i * 7;
    cairo_move_to(cr, kCx, kCy - r * 1.3);
    cairo_line_to(cr, kCx + r, kCy);
    cairo_line_to(cr, kCx, kCy + r * 1.3);
    cairo_line_to(cr, kCx - r, kCy);
    cairo_close_path(cr);
    setColor(cr, i % 2 ? metal : ground);
    cairo_fill_preserve(cr);
    setColor(cr, metal);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
}

// A branch of leaves growing from the middle.
void leafBranches(cairo_t* cr, Rgb ink, Rgb light) {
  for (int b = -1; b <= 1; b += 2) {
    cairo_move_to(cr, kCx, kCy);
    cairo_curve_to(cr, kCx + b * 30, kCy - 30, kCx + b * 10, kCy - 70, kCx + b * 40, kCy - 105);
    setColor(cr, light);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    for (int l = 0; l < 6; ++l) {
      const double t = 0.15 + l * 0.15;
      const double x = kCx + b * (30 * t + 15 * std::sin(t * 5)), y = kCy - 105 * t;
      cairo_save(cr);
      cairo_translate(cr, x, y);
      // The turn alternates from leaf to leaf: an even l gives 0.9b and an odd one 1.4b - 1.8b =
      // -0.4b, so neighbours lean to opposite sides.
      cairo_rotate(cr, b * (0.9 + (l % 2) * 0.5) - (l % 2) * b * 1.8);
      ellipsePath(cr, 0, -7, 3.5, 8);
      cairo_restore(cr);
    }
    setColor(cr, ink);
    // The stem's stroke has already cleared its own path, so this fills just the six leaves of the
    // branch.
    cairo_fill(cr);
  }
}

// Layered waves.
void layeredWaves(cairo_t* cr, int k, Rgb ground, Rgb ink) {
  for (int i = 0; i < 7; ++i) {
    const double y = kY + 10 + i * 15;
    cairo_move_to(cr, kX, y);
    // The crest is sampled every 2 units and swings 5 up and down. Adding i shifts each wave
    // against the one above, and k % 3 stretches the wavelength a little.
    for (double x = 0; x <= kW; x += 2) cairo_line_to(cr, kX + x, y + 5 * std::sin(x / (9 + k % 3) + i));
    cairo_line_to(cr, kX + kW, y + 12);
    cairo_line_to(cr, kX, y + 12);
    cairo_close_path(cr);
    // The tone steps through 0.2, 0.3 and 0.4, so neighbouring bands differ.
    setColor(cr, mix(ground, ink, 0.2 + 0.1 * (i % 3)));
    cairo_fill(cr);
  }
}

// Feathers with eyes.
void eyedFeathers(cairo_t* cr, Rgb ground, Rgb ink, Rgb light) {
  for (int f = 0; f < 3; ++f) {
    // The feathers stand 32 apart, the middle one 18 lower. Each is built from the outside in:
    // vane, eye, then a pupil in the ground colour.
    const double x = kX + 24 + f * 32, y = kY + 40 + (f % 2) * 18;
    ellipsePath(cr, x, y, 11, 20);
    setColor(cr, ink, 0.8);
    cairo_fill(cr);
    ellipsePath(cr, x, y - 3, 6, 9);
    setColor(cr, light);
    cairo_fill(cr);
    circle(cr, x, y - 3, 3);
    setColor(cr, ground);
    cairo_fill(cr);
    cairo_move_to(cr, x, y + 20);
    cairo_line_to(cr, x, kCy - 6);
    setColor(cr, ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

// Scattered blossoms.
void scatteredBlossoms(cairo_t* cr, Rgb ink, Rgb light, Random& rnd) {
  for (int i = 0; i < 9; ++i) {
    // The three values are taken from the generator from left to right, so reordering them would
    // change the picture.
    const double x = kX + rnd.range(10, kW - 10), y = kY + rnd.range(8, kH / 2 - 20), r = rnd.range(4, 8);
    for (int pp = 0; pp < 5; ++pp) {
      const double a = pp * 2 * M_PI / 5;
      // The petals' centres lie 0.8r out and each has radius 0.55r, so a blossom reaches 1.35r:
      // 10.8 for the largest r of 8.
      circle(cr, x + r * 0.8 * std::cos(a), y + r * 0.8 * std::sin(a), r * 0.55);
    }
    setColor(cr, i % 2 ? ink : light, 0.9);
    cairo_fill(cr);
    circle(cr, x, y, r * 0.3);
    setColor(cr, hex(0xF2C14E));
    cairo_fill(cr);
  }
}

// Series 3: leaves, waves, feathers and blossoms in two quiet colours.
void nature(Paint& p, int k) {
  cairo_t* cr = p.cr;
  const double hue = std::fmod(0.25 + k * 0.06, 1.0);
  const Rgb ground = hsv(hue, 0.55, 0.32), ink = hsv(hue + 0.05, 0.35, 0.78), light = hsv(hue + 0.1, 0.18, 0.95);
  setColor(cr, ground);
  cairo_rectangle(cr, kX, kY, kW, kH);
  cairo_fill(cr);
  Random rnd(700 + k);
  bothWays(cr, [&] {
    switch (k % 4) {
      case 0:
        return leafBranches(cr, ink, light);
      case 1:
        return layeredWaves(cr, k, ground, ink);
      case 2:
        return eyedFeathers(cr, ground, ink, light);
      default:
        return scatteredBlossoms(cr, ink, light, rnd);
    }
  });
  frameLines(cr, light, 4, 1.4, 0.8);
  // The disc is painted over the pattern, so the suit stands on plain ground.
  circle(cr, kCx, kCy, 20);
  setColor(cr, ground);
  cairo_fill_preserve(cr);
  setColor(cr, light);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  drawSuit(cr, k % 4 + 1, kCx, kCy, 20, light);
}

// Stars over the top half, and a constellation.
void starField(cairo_t* cr, Random& rnd) {
  for (int i = 0; i < 26; ++i) {
    const double x = kX + rnd.range(4, kW - 4), y = kY + rnd.range(4, kH / 2 - 4);
    const double r = rnd.range(0.4, 1.3);
    circle(cr, x, y, r);
    setColor(cr, hex(0xFFFFFF), rnd.range(0.5, 1));
    cairo_fill(cr);
    // Just the largest stars get four-pointed rays: with r = 1.2 they reach 3.84.
    if (r > 1.1) {
      starPath(cr, x, y, r * 3.2, r * 0.4, 4);
      setColor(cr, hex(0xFFFFFF), 0.7);
      cairo_fill(cr);
    }
  }
  // A constellation of five stars joined by fine lines.
  double px[5], py[5];
  // Neighbours are 24 apart and each moves at most 6, so at least 12 remains between them and the
  // line runs from left to right without turning back.
  for (int i = 0; i < 5; ++i) px[i] = kX + 18 + i * 24 + rnd.range(-6, 6), py[i] = kY + 22 + rnd.range(0, 40);
  cairo_move_to(cr, px[0], py[0]);
  for (int i = 1; i < 5; ++i) cairo_line_to(cr, px[i], py[i]);
  setColor(cr, hex(0xBFD4FF), 0.5);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
  for (int i = 0; i < 5; ++i) {
    // Drawn after the line so that the stars cover its joints.
    starPath(cr, px[i], py[i], 2.6, 0.9, 4);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
  }
}

// The moon in phase k of thirteen, its dark part in the sky's hue.
void moon(cairo_t* cr, int k, double hue) {
  const double r = 24, phase = (k + 0.5) / 13.0;  // 0 new .. 0.5 full .. 1 new
  circle(cr, kCx, kCy, r + 6);
  setColor(cr, hex(0xFFFFFF), 0.08);
  cairo_fill(cr);
  circle(cr, kCx, kCy, r);
  setColor(cr, hsv(hue, 0.5, 0.2));
  cairo_fill(cr);
  cairo_save(cr);
  circle(cr, kCx, kCy, r);
  cairo_clip(cr);
  // This is the width of the boundary between light and dark: k = 0 gives about 0.97, a thin
  // crescent, and k = 6 gives -1, the full disc.
  const double lit = std::cos(phase * 2 * M_PI);  // 1 new, -1 full
  const double side = phase < 0.5 ? 1 : -1;
  cairo_new_path(cr);
  // The lit shape starts with the right half of the rim, from top to bottom, and returns to the
  // top along a half ellipse. While lit is positive that ellipse bulges right and leaves a
  // crescent; otherwise it bulges left and the shape is more than half the disc.
  cairo_arc(cr, kCx, kCy, r, -M_PI / 2, M_PI / 2);
  cairo_save(cr);
  cairo_translate(cr, kCx, kCy);
  // The lower bound keeps the scale from becoming zero, which cairo rejects as a matrix that
  // cannot be inverted.
  cairo_scale(cr, std::max(0.001, std::abs(lit)), 1);
  if (lit > 0)
    cairo_arc_negative(cr, 0, 0, r, M_PI / 2, -M_PI / 2);
  else
    cairo_arc(cr, 0, 0, r, M_PI / 2, 3 * M_PI / 2);
  cairo_restore(cr);
  cairo_close_path(cr);
  // The shape above is lit on the right. From k = 6 on it is mirrored about the card's centre
  // line: the path is copied, the axes are flipped, and the copy is added again under the flipped
  // axes. For k = 6 this changes nothing visible, as the disc is full.
  if (side < 0) {
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_translate(cr, kCx, kCy);
    cairo_scale(cr, -1, 1);
    cairo_translate(cr, -kCx, -kCy);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
  }
  setColor(cr, hex(0xF4EFD8));
  cairo_fill(cr);
  // Ends the clip to the disc and, where it was made, the mirroring.
  cairo_restore(cr);
}

// Series 4: night skies with stars, a moon in one of thirteen phases and a constellation.
void sky(Paint& p, int k) {
  cairo_t* cr = p.cr;
  const double hue = 0.6 + 0.012 * k;
  cairo_rectangle(cr, kX, kY, kW, kH);
  cairo_pattern_t* g = cairo_pattern_create_radial(kCx, kCy, 10, kCx, kCy, 150);
  const Rgb inner = hsv(hue, 0.6, 0.42), outer = hsv(hue + 0.02, 0.8, 0.12);
  cairo_pattern_add_color_stop_rgb(g, 0, inner.r, inner.g, inner.b);
  cairo_pattern_add_color_stop_rgb(g, 1, outer.r, outer.g, outer.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context holds its own reference to the gradient, so this gives up ours without leaving the
  // context a dead source.
  cairo_pattern_destroy(g);
  Random rnd(800 + k);
  bothWays(cr, [&] { starField(cr, rnd); });
  frameLines(cr, hex(0xC9D6EE), 4, 1.2, 0.85);
  // Painted after the star field, so the moon covers the stars behind it.
  moon(cr, k, hue);
}

}  // namespace

void drawCover(Paint& p, int n) {
  // n counts from 1: n = 14 gives series 1 with k = 0, and n = 52 gives series 3 with k = 12.
  const int series = (n - 1) / 13, k = (n - 1) % 13;
  cairo_t* cr = p.cr;
  // The paper comes before the clip so that it also fills the margin around the panel.
  cardPaper(p, hex(0xF7F4EC), hex(0xB9B6AE), 400u + static_cast<unsigned>(n));
  cairo_save(cr);
  roundedRect(cr, kX, kY, kW, kH, 8);
  // From here until the restore nothing can mark the margin, which is why the series may draw past
  // the panel's edges.
  cairo_clip(cr);
  switch (series) {
    case 0: ornament(p, k); break;
    case 1: deco(p, k); break;
    case 2: nature(p, k); break;
    default: sky(p, k); break;
  }
  // The grain goes on last, over the finished design, and still under the clip.
  grain(p, kX, kY, kW, kH, 0.03, 450u + static_cast<unsigned>(n));
  cairo_restore(cr);
}

}  // namespace artgen
