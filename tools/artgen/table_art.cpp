// The pictures of the game table: the drag shadow, the card overlays, the empty-pile marks, the
// move-limit panel, the victory window and its button, the four game buttons and the counters'
// icons.
#include <cmath>

#include "card_art/asset_list.h"
#include "tools/artgen/art_registry.h"
#include "tools/artgen/card_common.h"
#include "tools/artgen/icons.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/random.h"
#include "tools/artgen/suits.h"
#include "tools/artgen/ui_kit.h"

namespace artgen {
namespace {

// Drawn 1.1 x 197 / 160 times larger than a card of the same scale: the dark core is a tenth
// larger than the card and the rest is a soft edge.
void cardShadow(Paint& p, double w, double h) {
  const double drawnLarger = 1.1 * 197 / 160;
  const double coreW = 160 * 1.1 / drawnLarger, coreH = 250 * 1.1 / drawnLarger;
  softShadow(p, [&](cairo_t* cr) { roundedRect(cr, (w - coreW) / 2, (h - coreH) / 2, coreW, coreH, 12); }, 9,
             hex(0x000000), 0.5);
}

// Paper wear for multiplying over a card: mostly white (no change), with stains, fibres and worn
// edges. `strength` 1 is the first overlay, 2 the stronger second one.
void overlay(Paint& p, double w, double h, int strength) {
  cairo_t* cr = p.cr;
  cairo_surface_t* target = cairo_get_target(cr);
  cairo_save(cr);
  roundedRect(cr, 0.5, 0.5, w - 1, h - 1, kCardRadius - 0.5);
  cairo_clip(cr);
  const Rgb base = strength == 1 ? hex(0xFBF6EA) : hex(0xEBD6AE);
  setColor(cr, base);
  cairo_paint(cr);
  // Per-pixel stains from fractal noise, in device pixels of this picture.
  cairo_surface_flush(target);
  const int pw = cairo_image_surface_get_width(target), ph = cairo_image_surface_get_height(target);
  const int stride = cairo_image_surface_get_stride(target);
  unsigned char* data = cairo_image_surface_get_data(target);
  const ValueNoise stains(strength == 1 ? 71u : 72u), fibres(strength == 1 ? 81u : 82u);
  for (int y = 0; y < ph; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < pw; ++x) {
      const std::uint32_t px = row[x];
      const unsigned a = px >> 24;
      if (a == 0) continue;
      const double u = x / p.scale, v = y / p.scale;
      const double stain = stains.fractal(u / 38, v / 38, 4);
      const double fibre = fibres.fractal(u / 2.5, v / 9, 2);
      // Distance to the nearest edge: wear gathers there.
      const double edge = std::min({u, v, w - u, h - v});
      const double wear = std::exp(-edge / (strength == 1 ? 5.0 : 9.0));
      double dark = (strength == 1 ? 0.1 : 0.2) * std::max(0.0, stain - 0.45) * 2 + 0.05 * (fibre - 0.5) +
                    (strength == 1 ? 0.18 : 0.35) * wear;
      dark = std::clamp(dark, 0.0, 0.6);
      auto channel = [&](int shift, double tint) {
        const double c = ((px >> shift) & 0xFF) / 255.0;
        const double out = c * (1 - dark * tint);
        return static_cast<std::uint32_t>(std::lround(std::clamp(out, 0.0, 1.0) * a)) << shift;
      };
      row[x] = (a << 24) | channel(16, 0.75) | channel(8, 0.9) | channel(0, 1.15);
    }
  }
  cairo_surface_mark_dirty(target);
  // A few foxing spots.
  Random rnd(strength == 1 ? 91 : 92);
  for (int i = 0; i < (strength == 1 ? 7 : 16); ++i) {
    const double x = rnd.range(10, w - 10), y = rnd.range(10, h - 10), r = rnd.range(1, strength == 1 ? 3.5 : 6);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setColor(cr, hex(0xB8864B), strength == 1 ? 0.18 : 0.3);
    cairo_fill(cr);
  }
  if (strength == 2) {
    // A fold across the card.
    cairo_move_to(cr, 0, h * 0.42);
    cairo_line_to(cr, w, h * 0.47);
    setColor(cr, hex(0x9C7A4A), 0.35);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void placeholder(Paint& p, double w, double h, int suit) {
  cairo_t* cr = p.cr;
  roundedRect(cr, 2, 2, w - 4, h - 4, 12);
  setColor(cr, hex(0x000000), 0.18);
  cairo_fill_preserve(cr);
  setColor(cr, hex(0xFFFFFF), 0.45);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  roundedRect(cr, 8, 8, w - 16, h - 16, 8);
  setColor(cr, hex(0xFFFFFF), 0.18);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  if (suit > 0) {
    suitPath(cr, suit, w / 2, h / 2 - 6, 58);
    setColor(cr, hex(0xFFFFFF), 0.35);
    cairo_fill(cr);
    TextStyle ts{Font::SerifBold, 30, hex(0xFFFFFF), 0.35, Align::Center};
    drawTextMiddle(p, ts, "A", w / 2, h - 42);
  }
}

void gameButton(Paint& p, double w, double h, Icon icon) {
  drawRoundButton(p, w / 2, h / 2 - 2, w / 2 - 6, kWalnut);
  drawIconEmbossed(p, icon, w / 2, h / 2 - 2, w * 0.46, theme::kGoldLight);
}

void smallPopup(Paint& p, double w, double h) {
  // the inner line close to the edge: a line of the window's text, up to 450 units, fits inside it
  drawPanel(p, 0, 0, w, h, 22, plenwick::art::kSmallPopupInnerInset);
  // A gold rule below the heading: under the victory's (110 units above the middle) and the
  // statistics' (120 above), above the statistics' column headings (60 above).
  cairo_t* cr = p.cr;
  const double ruleY = h / 2 - 84;
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, w / 2 + side * 30, ruleY);
    cairo_line_to(cr, w / 2 + side * 150, ruleY);
  }
  setColor(cr, theme::kGold, 0.6);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  polygonPath(cr, w / 2, ruleY, 6, 4);
  setColor(cr, theme::kGold);
  cairo_fill(cr);
}

}  // namespace

void addTableArt(ArtRegistry& r) {
  r.addImage("images/card-shadow", cardShadow);
  r.addImage("images/cards/card-overlay1", [](Paint& p, double w, double h) { overlay(p, w, h, 1); });
  r.addImage("images/cards/card-overlay2", [](Paint& p, double w, double h) { overlay(p, w, h, 2); });
  r.addImage("images/card-placeholder", [](Paint& p, double w, double h) { placeholder(p, w, h, 0); });
  r.addImage("images/card-placeholder-hearts", [](Paint& p, double w, double h) { placeholder(p, w, h, 1); });
  r.addImage("images/card-placeholder-diamonds", [](Paint& p, double w, double h) { placeholder(p, w, h, 2); });
  r.addImage("images/card-placeholder-clubs", [](Paint& p, double w, double h) { placeholder(p, w, h, 3); });
  r.addImage("images/card-placeholder-spades", [](Paint& p, double w, double h) { placeholder(p, w, h, 4); });
  r.addImage("images/notification", [](Paint& p, double w, double h) { drawPanel(p, 0, 0, w, h, 18); });
  r.addImage("images/small-popup-486x335", smallPopup);
  r.addImage("images/btn-def", [](Paint& p, double w, double h) { drawButton(p, 0, 0, w, h, 16, kAmber); });
  r.addImage("images/buttons/btn-menu", [](Paint& p, double w, double h) { gameButton(p, w, h, Icon::Menu); });
  r.addImage("images/buttons/btn-undo", [](Paint& p, double w, double h) { gameButton(p, w, h, Icon::Undo); });
  r.addImage("images/buttons/btn-replay", [](Paint& p, double w, double h) { gameButton(p, w, h, Icon::Replay); });
  r.addImage("images/buttons/btn-new", [](Paint& p, double w, double h) { gameButton(p, w, h, Icon::NewGame); });
  r.addImage("images/buttons/btn-hint", [](Paint& p, double w, double h) { gameButton(p, w, h, Icon::Hint); });
  r.addImage("images/time", [](Paint& p, double w, double h) { drawIcon(p, Icon::Clock, w / 2, h / 2, 18, hex(0xFEE9AA)); });
  r.addImage("images/score", [](Paint& p, double w, double h) { drawIcon(p, Icon::Star, w / 2, h / 2, 19, hex(0xFEE9AA)); });
}

}  // namespace artgen
