/*
 * Paints the reverse sides of the cards and registers painters for the numbered ones by sheet
 * name. The three drawing functions hand backCard a lambda; backCard lays the paper, clips to the
 * inner rectangle, lets the lambda paint there, then adds shade and border lines on top. The
 * registered painters turn the number in a frame's name into the n that picks the design. Paper
 * seeds come from separate ranges (200 + n, 300 + n and 500), so no two of these backs share one.
 */
#include "tools/artgen/backs.h"

#include <cmath>
#include <string>

#include "tools/artgen/art_registry.h"
#include "tools/artgen/back_patterns.h"
#include "tools/artgen/card_common.h"
#include "tools/artgen/suits.h"

namespace artgen {
namespace {

// On the 160 x 250 card this leaves a field of 146 x 236 whose top left corner is (7, 7).
constexpr double kMargin = 7;
constexpr double kFieldRadius = 8;

// The card with a light margin; `field` paints inside the inner rounded rectangle.
template <typename Field>
void backCard(Paint& p, Rgb margin, Rgb frameLine, unsigned seed, Field field) {
  cairo_t* cr = p.cr;
  // The paper has to come first: it covers the whole card and would hide a field painted before
  // it.
  cardPaper(p, margin, darken(margin, 0.35), seed);
  const double x = kMargin, y = kMargin, w = kCardW - 2 * kMargin, h = kCardH - 2 * kMargin;
  cairo_save(cr);
  roundedRect(cr, x, y, w, h, kFieldRadius);
  // The clip lets the painters overshoot: whatever they draw past the rounded rectangle is cut
  // off.
  cairo_clip(cr);
  field(x, y, w, h);
  // A soft inner shade at the field's edges gives the print some depth.
  cairo_pattern_t* g = cairo_pattern_create_radial(kCardW / 2, kCardH / 2, 40, kCardW / 2, kCardH / 2, 150);
  cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
  // Full strength lies at radius 150, which the field never reaches. Its corners are about 139
  // from the centre, so they get roughly 0.20 of black, and the middle of the long sides, 73 away,
  // about 0.07.
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.22);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // Ends the clip before the border is stroked. The line is 1.2 wide and centred half a unit
  // inside the field, so it reaches 0.1 past the clip edge and covers its soft rim.
  cairo_restore(cr);
  roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, kFieldRadius);
  setColor(cr, frameLine);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  roundedRect(cr, x + 4, y + 4, w - 8, h - 8, kFieldRadius - 3);
  setColor(cr, margin, 0.8);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
}

// Three layers from the outside in: a ring disc, a smaller ground disc that leaves 3 units of the
// ring visible, and a thin line inside. For r = 20 their radii are 23, 20 and 17.
// cairo_new_sub_path keeps an arc from being joined by a line to an earlier current point.
void medallion(cairo_t* cr, double cx, double cy, double r, Rgb ground, Rgb ring) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r + 3, 0, 2 * M_PI);
  setColor(cr, ring);
  cairo_fill(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  setColor(cr, ground);
  cairo_fill(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r - 3, 0, 2 * M_PI);
  setColor(cr, ring, 0.8);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

struct ClassicBack {
  BackPattern pattern;
  BackPalette palette;
};

// The position is the design's number less one, so reordering the rows changes which back a frame
// shows. The modulo in drawClassicBack relies on there being twelve.
const ClassicBack kClassicBacks[12] = {
    {BackPattern::Lattice, {hex(0xA3152A), hex(0xE0687A), hex(0xF2C14E)}},
    {BackPattern::Rosettes, {hex(0x1C3F94), hex(0x5C85D6), hex(0xF2C14E)}},
    {BackPattern::Waves, {hex(0x1E6B3A), hex(0x5DB07C), hex(0xF4E3B0)}},
    {BackPattern::Dots, {hex(0x4B2A73), hex(0x8C67BF), hex(0xE9C46A)}},
    {BackPattern::Diamonds, {hex(0x1D1D22), hex(0x45454F), hex(0xD4AF37)}},
    {BackPattern::Scales, {hex(0x0F5E63), hex(0x3BA9AE), hex(0xF4D58D)}},
    {BackPattern::Stripes, {hex(0x6D1A2E), hex(0xA33A55), hex(0xE6B17E)}},
    {BackPattern::Stars, {hex(0x142447), hex(0x4A64A0), hex(0xC9D1DE)}},
    {BackPattern::Chevrons, {hex(0xB8501A), hex(0xE88A4A), hex(0xFCE3B5)}},
    {BackPattern::Frames, {hex(0x5A3A22), hex(0x9A724E), hex(0xE9CFA0)}},
    {BackPattern::Rings, {hex(0x4A4E57), hex(0x8A909C), hex(0xE6E8EC)}},
    {BackPattern::Sunburst, {hex(0xA8325E), hex(0xC85580), hex(0xFBE0EA)}},
};

}  // namespace

void drawClassicBack(Paint& p, int n) {
  // n counts from 1: 1 takes row 0, 12 takes row 11 and 13 would start again at row 0. Zero would
  // give index -1, before the table.
  const ClassicBack& b = kClassicBacks[(n - 1) % 12];
  backCard(p, hex(0xFAF8F2), b.palette.ink, 200u + static_cast<unsigned>(n), [&](double x, double y, double w, double h) {
    fillBackPattern(p.cr, b.pattern, b.palette, x, y, w, h);
    medallion(p.cr, kCardW / 2, kCardH / 2, 20, b.palette.ground, b.palette.accent);
    // The suit cycles through 1..4 with n, so back 5 shows suit 1 again and back 12 shows suit 4.
    // At size 20 it fits inside the medallion's inner line, which is 34 across.
    drawSuit(p.cr, ((n - 1) % 4) + 1, kCardW / 2, kCardH / 2, 20, b.palette.accent);
  });
}

// 1 and 2 have their own branch and any other n gets the shield design. The pattern follows the
// field's rectangle, while the centre pieces are placed from the middle of the card.
void drawUsaBack(Paint& p, int n) {
  const Rgb navy = hex(0x1B2D5B), red = hex(0xB22234), white = hex(0xF7F7F2);
  cairo_t* cr = p.cr;
  backCard(p, white, navy, 300u + static_cast<unsigned>(n), [&](double x, double y, double w, double h) {
    if (n == 1) {
      fillBackPattern(cr, BackPattern::Stars, {navy, white, hex(0x9FB3D9)}, x, y, w, h, 1.0);
    } else if (n == 2) {
      // Stripes are 11 wide and start with red. With w = 146 the loop runs i = 0..14; stripe 13
      // begins at 143 and is cut by the field's clip, and stripe 14 falls wholly outside it.
      for (int i = 0; i * 11 < w + 11; ++i) {
        cairo_rectangle(cr, x + i * 11, y, 11, h);
        setColor(cr, i % 2 ? white : red);
        cairo_fill(cr);
      }
      medallion(cr, kCardW / 2, kCardH / 2, 34, navy, white);
      starPath(cr, kCardW / 2, kCardH / 2, 26, 10.5, 5);
      setColor(cr, white);
      cairo_fill(cr);
    } else {
      fillBackPattern(cr, BackPattern::Chevrons, {hex(0xF1E9D8), red, navy}, x, y, w, h, 1.2);
      // A shield in the middle.
      const double cx = kCardW / 2, cy = kCardH / 2;
      cairo_move_to(cr, cx - 30, cy - 34);
      cairo_line_to(cr, cx + 30, cy - 34);
      cairo_curve_to(cr, cx + 30, cy + 6, cx + 18, cy + 26, cx, cy + 38);
      cairo_curve_to(cr, cx - 18, cy + 26, cx - 30, cy + 6, cx - 30, cy - 34);
      cairo_close_path(cr);
      setColor(cr, white);
      // The path is kept so that the same outline can be stroked in navy.
      cairo_fill_preserve(cr);
      setColor(cr, navy);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      // Navy is still the current colour from the stroke, so this band across the top of the
      // shield needs no setColor.
      cairo_rectangle(cr, cx - 30, cy - 34, 60, 18);
      cairo_fill(cr);
      for (int i = 0; i < 5; ++i) {
        cairo_rectangle(cr, cx - 24 + i * 11, cy - 14, 5.5, 46);
      }
      cairo_save(cr);
      cairo_move_to(cr, cx - 30, cy - 16);
      cairo_line_to(cr, cx + 30, cy - 16);
      cairo_curve_to(cr, cx + 30, cy + 6, cx + 18, cy + 26, cx, cy + 38);
      cairo_curve_to(cr, cx - 18, cy + 26, cx - 30, cy + 6, cx - 30, cy - 16);
      cairo_clip(cr);
      setColor(cr, red);
      for (int i = 0; i < 5; ++i) cairo_rectangle(cr, cx - 24 + i * 11, cy - 16, 5.5, 56);
      cairo_fill(cr);
      cairo_restore(cr);
      // The stars sit 16 apart at cy - 25, the middle of the navy band that spans cy - 34 to cy -
      // 16.
      for (int i = 0; i < 3; ++i) {
        starPath(cr, cx - 16 + i * 16, cy - 25, 5, 2, 5);
        setColor(cr, white);
        cairo_fill(cr);
      }
    }
  });
}

// A curl of golden grass in the manner of painted wooden tableware: a stem rolling into a spiral,
// leaves along it and a cluster of red berries at its end.
void grassCurl(cairo_t* cr, double x, double y, double size, double angle, Rgb gold, Rgb red) {
  // Everything below is drawn in units of the curl's own size, line widths included: the 0.05 stem
  // is 3.5 thick at size 70 and 2.2 at size 44. The restore at the end also undoes the round line
  // cap.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, size, size);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, 0.35, -0.1, 0.7, -0.45, 0.55, -0.8);
  cairo_curve_to(cr, 0.45, -1.02, 0.18, -1.0, 0.17, -0.82);
  cairo_curve_to(cr, 0.16, -0.7, 0.32, -0.66, 0.36, -0.77);
  setColor(cr, gold);
  cairo_set_line_width(cr, 0.05);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  const double leaves[][3] = {{0.2, -0.1, -0.6}, {0.45, -0.3, -1.1}, {0.62, -0.55, 0.2}, {0.1, -0.03, 0.9}};
  // A cairo path survives cairo_restore, so each leaf is laid out under its own shift and turn,
  // and all four are then filled together.
  for (const auto& l : leaves) {
    cairo_save(cr);
    cairo_translate(cr, l[0], l[1]);
    cairo_rotate(cr, l[2]);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 0.08, -0.06, 0.08, -0.2, 0, -0.27);
    cairo_curve_to(cr, -0.08, -0.2, -0.08, -0.06, 0, 0);
    cairo_restore(cr);
  }
  setColor(cr, gold);
  cairo_fill(cr);
  // The first std::pair fixes the element type, which lets the other two be plain braces.
  for (auto [bx, by] : {std::pair{0.72, -0.95}, {0.8, -0.86}, {0.7, -0.84}}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, bx, by, 0.055, 0, 2 * M_PI);
  }
  setColor(cr, red);
  cairo_fill(cr);
  cairo_restore(cr);
}

void drawStyleBack(Paint& p) {
  const Rgb lacquer = hex(0x15100C), gold = hex(0xE0A82A), red = hex(0xC62828);
  cairo_t* cr = p.cr;
  backCard(p, hex(0xF8EFD9), gold, 500u, [&](double x, double y, double w, double h) {
    setColor(cr, lacquer);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    // A red band with a gold edge frames the field.
    roundedRect(cr, x + 5, y + 5, w - 10, h - 10, 6);
    setColor(cr, red);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, x + 8.5, y + 8.5, w - 17, h - 17, 4);
    setColor(cr, gold);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    const double cx = kCardW / 2, cy = kCardH / 2;
    for (int q = 0; q < 4; ++q) {
      // Mirrors one quarter into four through the signs of the scale: q = 3 gives (1, 1), the
      // upper right as written, and q = 0 gives (-1, -1), the lower left.
      const double sx = q % 2 ? 1 : -1, sy = q / 2 ? 1 : -1;
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_scale(cr, sx, sy);
      grassCurl(cr, 6, -30, 70, -0.15, gold, red);
      grassCurl(cr, 30, -8, 44, 0.9, gold, red);
      cairo_restore(cr);
    }
    // The flower in the middle: red petals outlined in gold around a golden heart.
    for (int k = 0; k < 8; ++k) {
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, k * M_PI / 4);
      ellipsePath(cr, 0, -13, 6, 11);
      cairo_restore(cr);
      setColor(cr, red);
      cairo_fill_preserve(cr);
      setColor(cr, gold);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, 8, 0, 2 * M_PI);
    setColor(cr, gold);
    cairo_fill(cr);
    // Six red seeds, 60 degrees apart on a circle of radius 4, well within the heart's radius of
    // 8.
    for (int k = 0; k < 6; ++k) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx + 4 * std::cos(k * M_PI / 3), cy + 4 * std::sin(k * M_PI / 3), 1.2, 0, 2 * M_PI);
    }
    setColor(cr, red);
    cairo_fill(cr);
  });
}

void addCardBackArt(ArtRegistry& r) {
  // The first four characters of the frame name are skipped and the rest is read as n. std::stoi
  // throws when no number follows, and substr throws when the name is shorter than the prefix.
  r.addSheet("images/cards/back", [](Paint& p, const std::string& frame) { drawClassicBack(p, std::stoi(frame.substr(4))); });
  r.addSheet("images/cards/usa-back",
             [](Paint& p, const std::string& frame) { drawUsaBack(p, std::stoi(frame.substr(9))); });
  // The cover sheets share one painter: the frame's number alone picks the cover, and the sheet's
  // own number plays no part.
  for (int c = 1; c <= 4; ++c)
    r.addSheet("images/cards/covers" + std::to_string(c),
               [](Paint& p, const std::string& frame) { drawCover(p, std::stoi(frame)); });
}

}  // namespace artgen
