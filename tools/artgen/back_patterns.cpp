/*
 * Paints a card back's ground colour and then one ornament over it. fillBackPattern packs the
 * rectangle, its centre and the density into a Field and hands it to the function for the chosen
 * pattern, which steps across the area and strokes or fills motifs in ink and accent. Many motifs
 * start before the rectangle or run past it so that no edge is left bare, which is why the caller
 * must set a clip. Line width, cap and colour are put back at the end.
 */
#include "tools/artgen/back_patterns.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

// The rectangle to fill, its centre and the motif's scale.
struct Field {
  double x, y, w, h;
  double cx, cy;
  // Multiplies the spacing: 2 turns the lattice's step of 11 into 22, giving fewer, larger cells.
  // It must be above zero, since the loops advance by it.
  double density;
};

void circle(cairo_t* cr, double x, double y, double r) {
  // Without a new sub-path, cairo would join the previous point to the start of the arc, and
  // several circles could not share one path.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

// Crossed diagonals with dots where they meet.
void lattice(cairo_t* cr, const BackPalette& pal, const Field& f) {
  const auto& [x, y, w, h, cx, cy, density] = f;
  const double step = 11 * density;
  setColor(cr, pal.ink, 0.9);
  cairo_set_line_width(cr, 1.1);
  // The lines run at 45 degrees, so they must start a full height to the left to cover the left
  // side.
  for (double d = -h; d < w + h; d += step) {
    cairo_move_to(cr, x + d, y);
    cairo_line_to(cr, x + d + h, y + h);
    cairo_move_to(cr, x + d, y + h);
    cairo_line_to(cr, x + d + h, y);
  }
  // One stroke for the whole path keeps the crossings at the same 0.9 opacity as the lines.
  cairo_stroke(cr);
  setColor(cr, pal.accent);
  // fmod gives 0 and 1 on alternate rows, so at a step of 11 every other row of dots moves 5.5 to
  // the right.
  for (double py = y; py <= y + h; py += step)
    for (double px = x + std::fmod((py - y) / step, 2.0) * step / 2; px <= x + w; px += step) circle(cr, px, py, 1.3);
  cairo_fill(cr);
}

// Eight-petal flowers in staggered rows.
void rosettes(cairo_t* cr, const BackPalette& pal, const Field& f) {
  const auto& [x, y, w, h, cx, cy, density] = f;
  const double step = 24 * density;
  for (double py = y; py <= y + h + step; py += step)
    for (double px = x + (static_cast<int>((py - y) / step) % 2) * step / 2; px <= x + w + step; px += step) {
      for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, a);
        ellipsePath(cr, step * 0.22, 0, step * 0.2, step * 0.07);
        // The path is not part of cairo's saved state, so the petal stays in place while the
        // rotation is undone; all eight then fill together.
        cairo_restore(cr);
      }
      setColor(cr, pal.ink, 0.9);
      cairo_fill(cr);
      circle(cr, px, py, step * 0.08);
      setColor(cr, pal.accent);
      cairo_fill(cr);
    }
}

// Rows of waves.
void waves(cairo_t* cr, const BackPalette& pal, const Field& f) {
  const auto& [x, y, w, h, cx, cy, density] = f;
  const double step = 8 * density;
  cairo_set_line_width(cr, 1.3);
  int row = 0;
  for (double py = y - step; py <= y + h + step; py += step, ++row) {
    // The line begins 5 units outside the rectangle, which keeps its round end and the short jump
    // onto the curve out of view.
    cairo_move_to(cr, x - 5, py);
    for (double px = x - 5; px <= x + w + 5; px += 2)
      cairo_line_to(cr, px, py + 3 * density * std::sin((px - x) / (7 * density) + row * 0.9));
    // Each row has its own stroke because the colour changes: rows 0, 3, 6 and so on take the
    // accent.
    setColor(cr, row % 3 == 0 ? pal.accent : pal.ink, 0.9);
    cairo_stroke(cr);
  }
}

// Dots in a hexagonal grid.
void dots(cairo_t* cr, const BackPalette& pal, const Field& f) {
  const auto& [x, y, w, h, cx, cy, density] = f;
  const double step = 10 * density;
  int row = 0;
  // 0.866 is about half the square root of 3. With dots 10 apart, the next row lies 8.66 down and
  // 5 across, so its dots are also 10 away.
  for (double py = y; py <= y + h + step; py += step * 0.866, ++row)
    for (double px = x + (row % 2) * step / 2; px <= x + w + step; px += step) {
      circle(cr, px, py, step * 0.26);
      // The column comes from px itself and not from px - x, so moving the rectangle can shift
      // which dots are accented.
      setColor(cr, (row + static_cast<int>(px / step)) % 4 == 0 ? pal.accent : pal.ink);
      cairo_fill(cr);
    }
}

// A chequer of diamonds, the pale ones with a dot.
void diamonds(cairo_t* cr, const BackPalette& pal, const Field& f) {
  const auto& [x, y, w, h, cx, cy, density] = f;
  const double step = 14 * density;
  for (double py = y; py <= y + h + step; py += step)
    for (double px = x; px <= x + w + step; px += step) {
      // Column plus row decides the shade: at column 1, row 0 the sum is odd and the diamond is
      // full ink; at column 1, row 1 it is even, so pale with a dot.
      const bool alt = (static_cast<int>((px - x) / step) + static_cast<int>((py - y) / step)) % 2;
      cairo_move_to(cr, px, py - step / 2);
      cairo_line_to(cr, px + step / 2, py);
      cairo_line_to(cr, px, py + step / 2);
      cairo_line_to(cr, px - step / 2, py);
      cairo_close_path(cr);
      setColor(cr, alt ? pal.ink : mix(pal.ground, pal.ink, 0.35));
      cairo_fill(cr);
      if (!alt) {
        circle(cr, px, py, step * 0.09);
        setColor(cr, pal.accent);
        cairo_fill(cr);
      }
    }
}

// Diagonal stripes.
void stripes(cairo_t* cr, const BackPalette& pal, const Field& f) {
  const auto& [x, y, w, h, cx, cy, density] = f;
  const double step = 9 * density;
  // At a step of 9 the stripes are 3.78 wide and 6.36 apart measured across them, which leaves
  // about 2.6 of ground between.
  cairo_set_line_width(cr, step * 0.42);
  int i = 0;
  for (double d = -h; d < w + h; d += step, ++i) {
    cairo_move_to(cr, x + d, y + h);
    cairo_line_to(cr, x + d + h, y);
    setColor(cr, i % 4 == 0 ? pal.accent : pal.ink, 0.95);
    cairo_stroke(cr);
  }
}

// Stars in staggered rows.
void stars(cairo_t* cr, const BackPalette& pal, const Field& f) {
  const auto& [x, y, w, h, cx, cy, density] = f;
  const double step = 16 * density;
  int row = 0;
  // Rows sit 0.8 of a step apart, and the row's parity sets both the half-step shift and the
  // colour.
  for (double py = y; py <= y + h + step; py += step * 0.8, ++row)
    for (double px = x + (row % 2) * step / 2; px <= x + w + step; px += step) {
      starPath(cr, px, py, step * 0.3, step * 0.12, 5);
      setColor(cr, row % 2 ? pal.accent : pal.ink);
      cairo_fill(cr);
    }
}

// Frames one inside another.
void frames(cairo_t* cr, const BackPalette& pal, const Field& f) {
  const auto& [x, y, w, h, cx, cy, density] = f;
  cairo_set_line_width(cr, 1.6);
  int i = 0;
  // Stopping at half the shorter side keeps both dimensions positive. A 60 x 90 field at density 1
  // gets insets 3, 9, 15, 21 and 27, with 15 in the accent.
  for (double inset = 3; inset < std::min(w, h) / 2; inset += 6 * density, ++i) {
    roundedRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, 4);
    setColor(cr, i % 3 == 2 ? pal.accent : pal.ink, 0.9);
    cairo_stroke(cr);
  }
}

// Overlapping fish scales.
void scales(cairo_t* cr, const BackPalette& pal, const Field& f) {
  const auto& [x, y, w, h, cx, cy, density] = f;
  const double step = 14 * density;
  cairo_set_line_width(cr, 1.2);
  int row = 0;
  for (double py = y - step; py <= y + h + step; py += step / 2, ++row)
    for (double px = x + (row % 2) * step / 2; px <= x + w + step; px += step) {
      cairo_new_sub_path(cr);
      // With y pointing down, 0 to pi is the lower half of the circle, so scales hang from their
      // centres and the rows must begin above the rectangle. The fill closes the shape, but the
      // stroke leaves its flat top open.
      cairo_arc(cr, px, py, step / 2, 0, M_PI);
      setColor(cr, mix(pal.ground, pal.ink, 0.25));
      cairo_fill_preserve(cr);
      setColor(cr, row % 4 == 0 ? pal.accent : pal.ink);
      cairo_stroke(cr);
    }
}

// Rows of zigzags.
void chevrons(cairo_t* cr, const BackPalette& pal, const Field& f) {
  const auto& [x, y, w, h, cx, cy, density] = f;
  const double step = 10 * density;
  cairo_set_line_width(cr, 2.2);
  int i = 0;
  for (double py = y - step; py <= y + h + step; py += step, ++i) {
    cairo_move_to(cr, x - step, py);
    for (double px = x - step; px <= x + w + step; px += step)
      cairo_line_to(cr, px + step / 2, py + ((static_cast<int>((px - x) / step) % 2) ? -step / 2 : step / 2));
    setColor(cr, i % 3 == 0 ? pal.accent : pal.ink);
    cairo_stroke(cr);
  }
}

// Overlapping rings with dots between them.
void rings(cairo_t* cr, const BackPalette& pal, const Field& f) {
  const auto& [x, y, w, h, cx, cy, density] = f;
  const double step = 14 * density;
  cairo_set_line_width(cr, 1.2);
  for (double py = y; py <= y + h + step; py += step)
    for (double px = x; px <= x + w + step; px += step) {
      // A radius of 0.62 steps is more than half the spacing, so neighbours overlap: at step 14
      // the radius is 8.68 and the overlap 3.36.
      circle(cr, px, py, step * 0.62);
      setColor(cr, pal.ink, 0.85);
      cairo_stroke(cr);
    }
  // The dots come in a second pass so that later rings do not cover them; they sit midway between
  // four ring centres.
  for (double py = y + step / 2; py <= y + h + step; py += step)
    for (double px = x + step / 2; px <= x + w + step; px += step) circle(cr, px, py, 1.6);
  setColor(cr, pal.accent);
  cairo_fill(cr);
}

// Rays and rings round the centre.
void sunburst(cairo_t* cr, const BackPalette& pal, const Field& f) {
  const auto& [x, y, w, h, cx, cy, density] = f;
  const int rays = 48;
  for (int i = 0; i < rays; ++i) {
    // Each ray is 3.75 degrees wide and is followed by an equal gap.
    const double a0 = i * 2 * M_PI / rays, a1 = a0 + M_PI / rays;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 400 * std::cos(a0), cy + 400 * std::sin(a0));
    cairo_line_to(cr, cx + 400 * std::cos(a1), cy + 400 * std::sin(a1));
    cairo_close_path(cr);
  }
  setColor(cr, pal.ink, 0.8);
  cairo_fill(cr);
  // At density 1 the radii run 20, 42 and so on to 196, nine rings. Density leaves the rays
  // unchanged.
  for (double r = 20 * density; r < 200; r += 22 * density) {
    circle(cr, cx, cy, r);
    setColor(cr, pal.accent, 0.7);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
}

}  // namespace

void fillBackPattern(cairo_t* cr, BackPattern pattern, const BackPalette& pal, double x, double y, double w, double h,
                     double density) {
  const Field field{x, y, w, h, x + w / 2, y + h / 2, density};
  cairo_save(cr);
  setColor(cr, pal.ground);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  switch (pattern) {
    case BackPattern::Lattice:
      lattice(cr, pal, field);
      break;
    case BackPattern::Rosettes:
      rosettes(cr, pal, field);
      break;
    case BackPattern::Waves:
      waves(cr, pal, field);
      break;
    case BackPattern::Dots:
      dots(cr, pal, field);
      break;
    case BackPattern::Diamonds:
      diamonds(cr, pal, field);
      break;
    case BackPattern::Stripes:
      stripes(cr, pal, field);
      break;
    case BackPattern::Stars:
      stars(cr, pal, field);
      break;
    case BackPattern::Frames:
      frames(cr, pal, field);
      break;
    case BackPattern::Scales:
      scales(cr, pal, field);
      break;
    case BackPattern::Chevrons:
      chevrons(cr, pal, field);
      break;
    case BackPattern::Rings:
      rings(cr, pal, field);
      break;
    case BackPattern::Sunburst:
      sunburst(cr, pal, field);
      break;
    // Count is no pattern and leaves the plain ground. With no default here, compilers can warn
    // about a pattern that lacks a case.
    case BackPattern::Count:
      break;
  }
  cairo_restore(cr);
}

}  // namespace artgen
