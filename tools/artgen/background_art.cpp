// The 22 table backgrounds, the main menu's and the collection's: felts, woods, cloths, marble,
// leather and calm gradients, all dark enough for white cards to stand out.
#include <cmath>
#include <string>

#include "tools/artgen/art_registry.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/pixels.h"
#include "tools/artgen/suits.h"

namespace artgen {
namespace {

enum class TableKind { Felt, Wood, Weave, Gradient, Marble, Leather, Velvet };

// Wood, gradient and marble read the second colour; the other surfaces ignore it, so their rows
// leave it empty.
struct Table {
  TableKind surface;
  Rgb base;
  Rgb second;  // gradient's edge colour, marble veins, wood's dark grain
};

// A row's position sets both its picture's name and its noise seed. The marble row, at index 19,
// becomes images/bg20 with seed 1000 + 19 x 37 = 1703, so reordering rows changes the pictures.
const Table kTables[22] = {
    {TableKind::Felt, hex(0x1F6E3C), {}},          {TableKind::Felt, hex(0x1D4E89), {}},
    {TableKind::Felt, hex(0x8A1C27), {}},          {TableKind::Felt, hex(0x0F6466), {}},
    {TableKind::Felt, hex(0x4A2D6B), {}},          {TableKind::Felt, hex(0x3A3F44), {}},
    {TableKind::Felt, hex(0x16284A), {}},          {TableKind::Felt, hex(0x2F5D2A), {}},
    {TableKind::Wood, hex(0xA0703F), hex(0x6E4522)}, {TableKind::Wood, hex(0x5B3A24), hex(0x321E10)},
    {TableKind::Wood, hex(0x87402A), hex(0x52210F)}, {TableKind::Wood, hex(0x7D7A72), hex(0x4E4B45)},
    {TableKind::Weave, hex(0x2C4A6E), {}},         {TableKind::Weave, hex(0x5E1E2A), {}},
    {TableKind::Weave, hex(0x3B5A3A), {}},         {TableKind::Gradient, hex(0x1F6F78), hex(0x0C1F3A)},
    {TableKind::Gradient, hex(0x2E8B57), hex(0x0B3320)}, {TableKind::Gradient, hex(0x7A3B6E), hex(0x241033)},
    {TableKind::Gradient, hex(0x50698C), hex(0x1A2436)}, {TableKind::Marble, hex(0x2A2A30), hex(0xB8974F)},
    {TableKind::Leather, hex(0x6B3E22), {}},       {TableKind::Velvet, hex(0x1A2350), {}},
};

// Light falls on the middle of the table and fades towards the edges.
double vignette(double u, double v, double w, double h, double strength) {
  // The brightest point lies a little above the middle. At strength 0.45 a top corner keeps about
  // 0.60 of its light; a bottom corner reaches the limit of 1 and keeps 0.55.
  const double dx = (u - w / 2) / (w / 2), dy = (v - h * 0.45) / (h / 2);
  return 1 - strength * std::min(1.0, 0.55 * (dx * dx * 0.8 + dy * dy));
}

// Nothing is clamped here, so a factor above 1 can push a channel past its range.
Rgb scale(Rgb c, double k) { return Rgb{c.r * k, c.g * k, c.b * k}; }

Rgb felt(const Table& t, double u, double v, double w, double h, unsigned seed) {
  // Two seeds keep the broad mottling, about 160 units across, independent of the fine fibres.
  // Subtracting 0.5 lets the fibres both lighten and darken.
  const ValueNoise mottle(seed), fibre(seed + 7);
  const double m = mottle.fractal(u / 160, v / 160, 3);
  const double f = fibre.fractal(u / 1.3, v / 1.3, 2);
  const double k = (0.92 + 0.12 * m + 0.1 * (f - 0.5)) * vignette(u, v, w, h, 0.45);
  return scale(lighten(t.base, 0.06), k);
}

Rgb wood(const Table& t, double u, double v, double w, double h, unsigned seed) {
  const double plank = 128;
  // Boards are 128 high: v = 300 falls on board 2 at local 44. The board number also enters the
  // warp seed and the ring phase, so the grain does not run on from one board to the next.
  const int board = static_cast<int>(std::floor(v / plank));
  const ValueNoise warp(seed + board * 13), fine(seed + 99);
  const double local = v - board * plank;
  const double ring = std::sin((local + 18 * warp.fractal(u / 260, local / 60, 3)) * 0.33 + board * 1.7);
  // Noise stretched 40 along the board and 1.6 across it gives thin streaks along the grain.
  const double streak = fine.fractal(u / 40, v / 1.6, 2);
  double k = 0.5 + 0.5 * ring;
  // Cubing narrows the dark rings: a middle value of 0.5 drops to 0.125, while 1 stays 1.
  k = std::pow(k, 3);
  Rgb c = mix(t.base, t.second, 0.55 * k + 0.25 * (streak - 0.5));
  // Each board has its own tone; a dark seam between boards.
  c = scale(c, 0.9 + 0.12 * ValueNoise(seed + 5).lattice(board, 3));
  const double seam = std::min(local, plank - local);
  // The factor rises from 0.45 at the joint to 0.93 at 1.6 units, so the seam fades out almost
  // without a step.
  if (seam < 1.6) c = scale(c, 0.45 + 0.3 * seam);
  return scale(c, vignette(u, v, w, h, 0.5));
}

Rgb weave(const Table& t, double u, double v, double w, double h, unsigned seed) {
  const ValueNoise n(seed);
  const double thread = 2.6;
  const double wx = 0.5 + 0.5 * std::sin(u * 2 * M_PI / thread), wy = 0.5 + 0.5 * std::sin(v * 2 * M_PI / thread);
  // Cells of one thread's width alternate like a chequer, showing the thread shaded along u or the
  // one shaded along v.
  const bool over = (static_cast<int>(std::floor(u / thread)) + static_cast<int>(std::floor(v / thread))) % 2;
  const double tex = over ? wx : wy;
  const double k = (0.86 + 0.16 * tex + 0.1 * (n.fractal(u / 90, v / 90, 3) - 0.5)) * vignette(u, v, w, h, 0.45);
  return scale(t.base, k);
}

Rgb gradient(const Table& t, double u, double v, double w, double h, unsigned seed) {
  // No vignette is needed, as the blend itself moves towards the edge colour. The bottom corners
  // pass 1 and are clamped to the full second colour; the top ones reach about 0.93.
  const double dx = (u - w / 2) / (w * 0.62), dy = (v - h * 0.42) / (h * 0.9);
  const double r = std::min(1.0, std::sqrt(dx * dx + dy * dy));
  // A hint of grain prevents banding in the smooth blend.
  const double g = ValueNoise(seed).lattice(static_cast<int>(u * 4), static_cast<int>(v * 4));
  // The smoothstep curve is flat at both ends, so no ring shows where the clamp begins: 0.25
  // becomes 0.16 and 0.5 stays 0.5.
  return lighten(mix(t.base, t.second, r * r * (3 - 2 * r)), 0.012 * (g - 0.5));
}

Rgb marble(const Table& t, double u, double v, double w, double h, unsigned seed) {
  const ValueNoise warp(seed), field(seed + 3), cloud(seed + 9);
  // Veins follow the level lines of a warped noise field: thin where the field crosses a value.
  const double wx = warp.fractal(u / 140, v / 140, 3), wy = warp.fractal(u / 140 + 7.3, v / 140 + 2.1, 3);
  const double f = field.fractal(u / 700 + wx * 0.9, v / 700 + wy * 0.9, 5);
  const double d = std::abs(f - 0.5) * 110;
  // The main vein peaks at f = 0.5 and falls to about 0.3 by 0.51; a fainter one, at most 0.3,
  // follows 0.42.
  const double vein = std::exp(-d * d) + 0.3 * std::exp(-std::pow(std::abs(f - 0.42) * 160, 2));
  Rgb c = scale(t.base, 0.82 + 0.4 * cloud.fractal(u / 80, v / 80, 4));
  c = mix(c, t.second, std::min(1.0, 0.6 * vein));
  return scale(c, vignette(u, v, w, h, 0.4));
}

Rgb leather(const Table& t, double u, double v, double w, double h, unsigned seed) {
  const ValueNoise n(seed), pores(seed + 11);
  const double big = n.fractal(u / 120, v / 120, 3);
  const double cells = pores.fractal(u / 3.2, v / 3.2, 2);
  // Broad tone and fine pores modulate one brightness, and the vignette is the strongest among
  // these surfaces.
  const double k = (0.8 + 0.3 * big + 0.18 * (cells - 0.5)) * vignette(u, v, w, h, 0.55);
  return scale(t.base, k);
}

Rgb velvet(const Table& t, double u, double v, double w, double h, unsigned seed) {
  const ValueNoise n(seed), sheen(seed + 5);
  const double fold = sheen.fractal(u / 300, v / 200, 3);
  const double nap = n.fractal(u / 1.1, v / 1.1, 1);
  // Squaring the fold keeps the sheen to its crests: a fold of 0.5 adds 0.11 and a fold of 1 adds
  // 0.45.
  const double k = (0.8 + 0.45 * fold * fold + 0.06 * (nap - 0.5)) * vignette(u, v, w, h, 0.5);
  return scale(t.base, k);
}

Rgb shadeTable(const Table& t, double u, double v, double w, double h, unsigned seed) {
  switch (t.surface) {
    case TableKind::Felt: return felt(t, u, v, w, h, seed);
    case TableKind::Wood: return wood(t, u, v, w, h, seed);
    case TableKind::Weave: return weave(t, u, v, w, h, seed);
    case TableKind::Gradient: return gradient(t, u, v, w, h, seed);
    case TableKind::Marble: return marble(t, u, v, w, h, seed);
    case TableKind::Leather: return leather(t, u, v, w, h, seed);
    case TableKind::Velvet: return velvet(t, u, v, w, h, seed);
  }
  // Reached only by a value outside the enum, as each kind returns above.
  return t.base;
}

// The menu: green felt in a warm light, with a faint ring of suits.
void menuBackground(Paint& p, double w, double h) {
  const Table t{TableKind::Felt, hex(0x1C6A3A), {}};
  shadePixels(p, w, h, [&](double u, double v) { return felt(t, u, v, w, h, 501); });
  cairo_t* cr = p.cr;
  // Basing sizes on the shorter or longer side lets one painter serve the wide and the tall menu.
  const double cx = w / 2, cy = h * 0.4, r = std::min(w, h) * 0.42;
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(w, h) * 0.6);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.92, 0.7, 0.26);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.92, 0.7, 0);
  cairo_set_source(cr, g);
  // This paints the whole clip, but the outer stop has zero alpha, so the light fades out and adds
  // nothing beyond its radius.
  cairo_paint(cr);
  // The context holds its own reference to the pattern, so ours can go at once.
  cairo_pattern_destroy(g);
  for (int i = 0; i < 24; ++i) {
    const double a = i * M_PI / 12;
    cairo_save(cr);
    // The 24 suits stand 15 degrees apart and cycle through 1 to 4 six times; the 0.9 flattens the
    // ring slightly.
    suitPath(cr, i % 4 + 1, cx + r * std::cos(a), cy + r * std::sin(a) * 0.9, 26);
    setColor(cr, hex(0x000000), 0.12);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// The collection: deep teal velvet with a quiet lattice.
void collectionBackground(Paint& p, double w, double h) {
  const Table t{TableKind::Velvet, hex(0x163E46), {}};
  shadePixels(p, w, h, [&](double u, double v) { return velvet(t, u, v, w, h, 601); });
  cairo_t* cr = p.cr;
  const double step = 64;
  cairo_set_line_width(cr, 1);
  // Starting at -h covers the left side with slanted lines, and the single stroke below keeps
  // crossings as faint as the lines.
  for (double x = -h; x < w + h; x += step) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + h, h);
    cairo_move_to(cr, x, h);
    cairo_line_to(cr, x + h, 0);
  }
  setColor(cr, hex(0xE2B556), 0.06);
  cairo_stroke(cr);
}

}  // namespace

void addBackgroundArt(ArtRegistry& r) {
  // The bound must match the length of kTables.
  for (int i = 0; i < 22; ++i) {
    const Table table = kTables[i];
    const unsigned seed = 1000u + static_cast<unsigned>(i) * 37u;
    // Table and seed are captured by value because the painter is called long after this loop; the
    // fixed seed gives the same texture at each run.
    r.addImage("images/bg" + std::to_string(i + 1), [table, seed](Paint& p, double w, double h) {
      shadePixels(p, w, h, [&](double u, double v) { return shadeTable(table, u, v, w, h, seed); });
    });
  }
  r.addImage("images/main-menu-bg-hor", menuBackground);
  r.addImage("images/main-menu-bg-vert", menuBackground);
  r.addImage("images/collection/bg1", collectionBackground);
  r.addImage("images/collection/bg2", collectionBackground);
}

}  // namespace artgen
