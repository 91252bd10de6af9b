// The service modules' pictures: the settings screen's icons, the announcement window, the
// more-games showcase with its five built-in game icons, the rating window and the promo-code
// coupon.
#include <cmath>

#include "card_art/asset_list.h"
#include "tools/artgen/art_registry.h"
#include "tools/artgen/icons.h"
#include "tools/artgen/suits.h"
#include "tools/artgen/ui_kit.h"

namespace artgen {
namespace {

// The tip lies on the half-height line and the two ends on one side, so left only swaps which side
// holds the tip. The round caps and join reach half a line width past the points: with a shorter
// side of 50 the line is 10 wide and its reach of 5 just fills the margin m.
void chevron(Paint& p, double w, double h, bool left, Rgb color) {
  cairo_t* cr = p.cr;
  const double m = 5;
  cairo_move_to(cr, left ? w - m : m, m);
  cairo_line_to(cr, left ? m + 2 : w - m - 2, h / 2);
  cairo_line_to(cr, left ? w - m : m, h - m);
  setColor(cr, color);
  cairo_set_line_width(cr, std::min(w, h) * 0.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void switchTrack(Paint& p, double w, double h) {
  cairo_t* cr = p.cr;
  // A corner radius of half the height turns the rectangle into a pill.
  roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
  fillVertical(cr, hex(0x3FB45A), hex(0x2A8A40), 2, h - 2);
  // The gradient fill consumed the path, so the outline has to be built again before it can be
  // stroked.
  roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
  setColor(cr, hex(0x000000), 0.25);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// The shadow goes down first, so the knob covers all but its soft rim. The disc stops 5 units
// short of the sides to leave that rim room. Its radius comes from w alone while the gradient
// spans h, so the two agree on a square picture.
void switchKnob(Paint& p, double w, double h) {
  cairo_t* cr = p.cr;
  softShadow(p, [&](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_arc(c, w / 2, h / 2, w / 2 - 5, 0, 2 * M_PI);
  }, 2.5, hex(0x000000), 0.45, 0, 1.5);
  cairo_new_sub_path(cr);
  cairo_arc(cr, w / 2, h / 2, w / 2 - 5, 0, 2 * M_PI);
  fillVertical(cr, hex(0xFFFFFF), hex(0xE4E4E4), 5, h - 5);
}

// Here size is a fraction of the shorter side, not a length: 0.85 on a 40 by 60 picture asks for
// an icon of 34 units.
void iconOnly(Paint& p, double w, double h, Icon icon, Rgb color, double size) {
  drawIcon(p, icon, w / 2, h / 2, size * std::min(w, h), color);
}

void tickBox(Paint& p, double w, double h, bool ticked) {
  cairo_t* cr = p.cr;
  // The height is taken from w as well, which keeps the box square in a taller picture. Its centre
  // is then at y = w / 2 + 1, which meets the tick's h / 2 - 1 when h is w + 4, as with 40 by 44,
  // where both give 21.
  roundedRect(cr, 3, 4, w - 6, w - 6, 5);
  setColor(cr, hex(0xFBF6EA));
  // Preserving the path lets the same outline be stroked in gold below; a plain fill would leave
  // nothing to stroke.
  cairo_fill_preserve(cr);
  setColor(cr, theme::kGoldDark);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  if (ticked) {
    tickPath(cr, w / 2 + 1, h / 2 - 1, w * 0.8);
    setColor(cr, hex(0x2E7D32));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
}

// A window whose top right corner carries its own cross, since the module's close area has no
// picture.
void windowWithCross(Paint& p, double w, double h, double radius) {
  drawPanel(p, 0, 0, w, h, radius);
  // The inset grows with the window so that the cross keeps clear of the frame: a 600 by 400
  // window gives m = 16 and puts the cross at (548, 50).
  const double m = std::min(w, h) * 0.03 + 4;
  drawCloseButton(p, w - m - 36, m + 34, 22, kGarnet);
}

void downloadBadge(Paint& p, double w, double h) {
  drawRoundButton(p, w / 2, h / 2, w / 2 - 3, kGreen);
  drawIcon(p, Icon::Download, w / 2, h / 2, w * 0.5, hex(0xFFFFFF));
}

// The disc is sized by the shorter side, but the tick and its line width follow w, so the
// proportions hold for pictures that are about square.
void galko(Paint& p, double w, double h) {
  cairo_t* cr = p.cr;
  cairo_new_sub_path(cr);
  cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - 2, 0, 2 * M_PI);
  fillVertical(cr, hex(0x6CCB4B), hex(0x2E8B30), 2, h - 2);
  tickPath(cr, w / 2, h / 2 + 1, w * 0.55);
  setColor(cr, hex(0xFFFFFF));
  cairo_set_line_width(cr, w * 0.11);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Spider solitaire: a fan of cards with a spade.
void spiderIcon(cairo_t* cr, double cx, double cy) {
  // Each card is drawn in its own translated and rotated frame. Without the save and restore, the
  // shifts and turns would add up from card to card. The fan leans 0.25 radians, about 14 degrees,
  // to each side.
  for (int i = -1; i <= 1; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx + i * 14, cy + 6);
    cairo_rotate(cr, i * 0.25);
    roundedRect(cr, -24, -36, 48, 72, 6);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x333333));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // The loop ends with the right-hand card on top, centred on (cx + 14, cy + 6), so the suit goes
  // on that same point. Changing the card order or offsets means moving the suit too.
  drawSuit(cr, 4, cx + 14, cy + 6, 30, hex(0x1A1A1A));
}

// Mahjong tiles.
void mahjongIcon(cairo_t* cr, double cx, double cy) {
  // Tiles are 28 wide but only 26 apart, so neighbours overlap by one outline width. The row runs
  // from cx - 40 to cx + 40, and i % 2 drops the middle tile by 8.
  for (int i = 0; i < 3; ++i) {
    roundedRect(cr, cx - 40 + i * 26, cy - 26 + (i % 2) * 8, 28, 40, 5);
    setColor(cr, hex(0xFFF8E7));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x2B5E4F));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    // This is the centre of the tile above: its left edge plus 14 and its top edge plus 20, with
    // the same drop for the middle one. Keep both formulas in step.
    cairo_arc(cr, cx - 26 + i * 26, cy - 6 + (i % 2) * 8, 7, 0, 2 * M_PI);
    setColor(cr, i == 1 ? hex(0xC0392B) : hex(0x1F7A68));
    cairo_fill(cr);
  }
}

// A word game: letter tiles.
void wordGameIcon(Paint& p, double cx, double cy) {
  cairo_t* cr = p.cr;
  for (int i = 0; i < 3; ++i) {
    // Three tiles of 30 with gaps of 3 span cx - 48 to cx + 48, which centres the row.
    roundedRect(cr, cx - 48 + i * 33, cy - 16, 30, 32, 5);
    setColor(cr, hex(0xF6E3B4));
    cairo_fill(cr);
    TextStyle ts{Font::SerifBold, 24, hex(0x3A2119), 1, Align::Center};
    // Each letter is drawn as its own one-byte string, centred 15 units into its tile. That works
    // only for single-byte characters; a letter that takes several bytes in UTF-8 would be cut
    // apart.
    drawTextMiddle(p, ts, std::string(1, "WIN"[i]), cx - 33 + i * 33, cy);
  }
}

// A pyramid of tiles.
void pyramidIcon(cairo_t* cr, double cx, double cy) {
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k <= row; ++k) {
      // Each row starts 11 units, half the tile pitch, further left than the one above, which
      // keeps every row centred. Row 3 puts its tiles at cx - 33, cx - 11, cx + 11 and cx + 33.
      const double x = cx - row * 11 + k * 22, y = cy - 36 + row * 22;
      roundedRect(cr, x - 9, y - 9, 18, 18, 3);
      setColor(cr, hex(0xFFFFFF));
      cairo_fill_preserve(cr);
      setColor(cr, hex(0x7A4A0E));
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    }
}

// A gem puzzle.
void gemPuzzleIcon(cairo_t* cr, double cx, double cy) {
  polygonPath(cr, cx, cy, 38, 6);
  setColor(cr, hex(0xE9E3FF));
  cairo_fill(cr);
  // The turn of 30 degrees points the inner corners at the middles of the outer sides. Those
  // middles are 38 * cos(30°), about 32.9, from the centre, so a radius of 26 stays inside.
  polygonPath(cr, cx, cy, 26, 6, M_PI / 6);
  setColor(cr, hex(0xB39DDB));
  cairo_fill(cr);
  starPath(cr, cx + 18, cy - 20, 8, 3, 4);
  setColor(cr, hex(0xFFFFFF));
  cairo_fill(cr);
}

// Five built-in showcase icons: other games of the maker.
void gameIcon(Paint& p, double w, double h, int n) {
  cairo_t* cr = p.cr;
  const ButtonColors colors[5] = {kGarnet, kTeal, kGreen, kAmber, {hex(0x7A5BC4), hex(0x3E2A78), hex(0x1E1240)}};
  roundedRect(cr, 3, 3, w - 6, h - 6, 30);
  // n must be 0 to 4: the colours are indexed before the switch, so its default branch serves n =
  // 4 and does not protect against larger values.
  fillVertical(cr, colors[n].top, colors[n].bottom, 3, h - 3);
  gloss(cr, 3, 3, w - 6, h - 6, 30, 0.25);
  const double cx = w / 2, cy = h / 2;
  switch (n) {
    case 0:
      return spiderIcon(cr, cx, cy);
    case 1:
      return mahjongIcon(cr, cx, cy);
    case 2:
      return wordGameIcon(p, cx, cy);
    case 3:
      return pyramidIcon(cr, cx, cy);
    default:
      return gemPuzzleIcon(cr, cx, cy);
  }
}

void rateWindow(Paint& p, double w, double h) {
  windowWithCross(p, w, h, 26);
  // Three faces in the lower half, each in a 150-unit area: sad, content, delighted.
  cairo_t* cr = p.cr;
  const Rgb faces[3] = {hex(0xE57373), hex(0xFFD54F), hex(0x81C784)};
  for (int i = 0; i < 3; ++i) {
    // The offset i - 1 spreads the faces around the middle: a 600-unit window gets centres at 150,
    // 300 and 450.
    const double cx = w / 2 + (i - 1) * 150, cy = h * 0.66, r = 46;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    // The light comes from the upper left. The gradient's centre is about 18.4 units off the
    // face's centre, so its radius of 64.4 just reaches the opposite rim, where the darkest shade
    // falls.
    fillRadial(cr, cx - 12, cy - 14, r * 1.4, lighten(faces[i], 0.4), darken(faces[i], 0.15));
    setColor(cr, hex(0x000000), 0.6);
    for (double side : {-1.0, 1.0}) {
      ellipsePath(cr, cx + side * 15, cy - 10, 4.5, 6);
      cairo_fill(cr);
    }
    // The sign of bend makes the expression, with y growing downwards. For i = 0 it is -12: the
    // curve's control points rise to cy + 4 and its ends sink to cy + 19.6, a frown. For i = 1 the
    // mouth is a straight line, and for i = 2 the shifts reverse into a smile.
    const double bend = (i - 1) * 12;
    cairo_move_to(cr, cx - 18, cy + 16 - bend * 0.3);
    cairo_curve_to(cr, cx - 8, cy + 16 + bend, cx + 8, cy + 16 + bend, cx + 18, cy + 16 - bend * 0.3);
    cairo_set_line_width(cr, 4.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

void promoButton(Paint& p, double w, double h, const char* caption) {
  drawButton(p, 4, 4, w - 8, h - 8, 26, kAmber, 6);
  drawIcon(p, Icon::Coupon, w / 2, h * 0.38, w * 0.55, hex(0x5A2E06));
  TextStyle ts{Font::SansCaptionBold, 22, hex(0x3E1F04), 1, Align::Center};
  // A long caption shrinks to fit, while a short one stays at 22. The 32 units leave 12 free on
  // either side inside the button, which is itself inset by 4.
  ts.size = fitTextSize(p, ts, caption, w - 32);
  drawTextMiddle(p, ts, caption, w / 2, h * 0.72);
}

// A paper coupon with scalloped edges and a dashed tear line; its tint tells the state.
void coupon(Paint& p, double w, double h, Rgb paper, Rgb ink) {
  cairo_t* cr = p.cr;
  // The outline with round notches bitten out of both long sides.
  auto notches = [&](cairo_t* c) {
    // Notches start at y = 52 and repeat every 30 units while y stays below h - 40, which keeps
    // them off the rounded corners. With h = 200 they fall at 52, 82, 112 and 142.
    for (double y = 52; y < h - 40; y += 30) {
      // A new sub-path keeps cairo from joining one circle to the next with a straight line, which
      // would spoil the clip shape.
      cairo_new_sub_path(c);
      cairo_arc(c, 12, y, 8, 0, 2 * M_PI);
      cairo_new_sub_path(c);
      cairo_arc(c, w - 12, y, 8, 0, 2 * M_PI);
    }
  };
  // Successive clips intersect. The first keeps the rounded sheet; the second uses the even-odd
  // rule on the full rectangle plus the circles, where a point in a circle is enclosed twice and
  // so drops out. The circles must not overlap each other, or the overlap would count as inside
  // again. The winding rule is put back for later fills.
  auto clipToShape = [&](cairo_t* c) {
    roundedRect(c, 12, 12, w - 24, h - 24, 18);
    cairo_clip(c);
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(c, 0, 0, w, h);
    notches(c);
    cairo_clip(c);
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
  };
  // The shadow is painted before the clip is set, since the clip would cut off the part beyond the
  // paper. It is cast by the sheet without notches, so it shows through them.
  softShadow(p, [&](cairo_t* c) { roundedRect(c, 12, 12, w - 24, h - 24, 18); }, 6, hex(0x000000), 0.45, 0, 4);
  cairo_save(cr);
  clipToShape(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  fillVertical(cr, lighten(paper, 0.35), paper, 0, h);
  // The clip is still active here, so the grain lands on the paper only.
  grain(p, 0, 0, w, h, 0.04, 31);
  roundedRect(cr, 28, 26, w - 56, h - 52, 12);
  setColor(cr, ink, 0.6);
  cairo_set_line_width(cr, 2);
  const double dash[] = {8, 6};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke(cr);
  // Dashing stays on the context until it is cleared; without this the border below would be
  // dashed too.
  cairo_set_dash(cr, nullptr, 0, 0);
  // A faint border print.
  roundedRect(cr, 16, 16, w - 32, h - 32, 15);
  setColor(cr, ink, 0.25);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void resultIcon(Paint& p, double w, double h, bool success) {
  cairo_t* cr = p.cr;
  const ButtonColors c = success ? kGreen : kGarnet;
  cairo_new_sub_path(cr);
  cairo_arc(cr, w / 2, h / 2, w / 2 - 6, 0, 2 * M_PI);
  fillVertical(cr, c.top, c.bottom, 6, h - 6);
  cairo_new_sub_path(cr);
  cairo_arc(cr, w / 2, h / 2, w / 2 - 12, 0, 2 * M_PI);
  setColor(cr, hex(0xFFFFFF), 0.6);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Only the path differs between the two results; the white stroke below serves both.
  if (success)
    tickPath(cr, w / 2, h / 2 + 4, w * 0.5);
  else
    crossPath(cr, w / 2, h / 2, w * 0.18);
  setColor(cr, hex(0xFFFFFF));
  cairo_set_line_width(cr, 13);
  cairo_stroke(cr);
}

}  // namespace

// Ties each picture name to its painter. Functions that already take just the context and the size
// go in directly; those with further parameters are wrapped in a lambda that fixes them.
void addModuleArt(ArtRegistry& r) {
  r.addImage("modules/settings/images/back", [](Paint& p, double w, double h) { chevron(p, w, h, true, hex(0xFFFFFF)); });
  r.addImage("modules/settings/images/arrow-to-right",
             [](Paint& p, double w, double h) { chevron(p, w, h, false, hex(0x9A9A9A)); });
  r.addImage("modules/settings/images/switcher-bg", switchTrack);
  r.addImage("modules/settings/images/switcher", switchKnob);
  r.addImage("modules/settings/images/locked",
             [](Paint& p, double w, double h) { iconOnly(p, w, h, Icon::Lock, hex(0x8A8A8A), 0.85); });
  // This one is a bare green tick, while the picture of the same name under our-games is a white
  // tick on a green disc.
  r.addImage("modules/settings/images/galko",
             [](Paint& p, double w, double h) { iconOnly(p, w, h, Icon::Tick, hex(0x2E9E44), 0.8); });

  r.addImage("modules/announcement/images/big-window", [](Paint& p, double w, double h) { windowWithCross(p, w, h, 30); });
  r.addImage("modules/announcement/images/button", [](Paint& p, double w, double h) { drawButton(p, 0, 0, w, h, 20, kAmber, 5); });
  r.addImage("modules/announcement/images/not-purchased", [](Paint& p, double w, double h) { tickBox(p, w, h, false); });
  r.addImage("modules/announcement/images/purchased", [](Paint& p, double w, double h) { tickBox(p, w, h, true); });

  r.addImage("modules/our-games/images/big-window", [](Paint& p, double w, double h) { drawPanel(p, 0, 0, w, h, 28); });
  r.addImage("modules/our-games/images/galko", galko);
  r.addImage("modules/our-games/images/download", downloadBadge);
  r.addImage("modules/our-games/images/arrow-to-left", [](Paint& p, double w, double h) {
    drawRoundButton(p, w / 2, h / 2, std::min(w, h) / 2 - 3, kWalnut);
    // The arrow is nudged 2 units the way it points, here and in its mirror image below.
    drawIcon(p, Icon::ArrowLeft, w / 2 - 2, h / 2, w * 0.5, theme::kGoldLight);
  });
  r.addImage("modules/our-games/images/arrow-to-right", [](Paint& p, double w, double h) {
    drawRoundButton(p, w / 2, h / 2, std::min(w, h) / 2 - 3, kWalnut);
    drawIcon(p, Icon::ArrowRight, w / 2 + 2, h / 2, w * 0.5, theme::kGoldLight);
  });
  r.addImage("modules/our-games/images/button", [](Paint& p, double w, double h) { drawButton(p, 0, 0, w, h, 20, kTeal, 5); });
  r.addImage(plenwick::art::kShowcaseRefresh,
             [](Paint& p, double w, double h) { iconOnly(p, w, h, Icon::Refresh, hex(0xFFFFFF), 0.8); });
  const auto& icons = plenwick::art::builtInGameIcons();
  // The position in the list picks the motif and the colours, so reordering the names reassigns
  // the artwork, and the list may hold no more than the five entries gameIcon has colours for. The
  // lambda captures i by value because each painter needs its own number after the loop has moved
  // on.
  for (int i = 0; i < static_cast<int>(icons.size()); ++i)
    r.addImage("modules/our-games/games/" + icons[i], [i](Paint& p, double w, double h) { gameIcon(p, w, h, i); });

  r.addImage("modules/rategame/ratewindow", rateWindow);

  // The caption is part of the picture, so each language needs its own entry.
  r.addImage("modules/redeem-codes/promocode-en", [](Paint& p, double w, double h) { promoButton(p, w, h, "PROMO CODE"); });
  r.addImage("modules/redeem-codes/promocode-ru", [](Paint& p, double w, double h) { promoButton(p, w, h, "ПРОМОКОД"); });
  // The three coupons share shape and grain seed and differ only in paper and ink.
  r.addImage("modules/redeem-codes/coupon-bg1", [](Paint& p, double w, double h) { coupon(p, w, h, hex(0xF3E7CF), hex(0x2D6154)); });
  r.addImage("modules/redeem-codes/coupon-bg2", [](Paint& p, double w, double h) { coupon(p, w, h, hex(0xE5EDC4), hex(0x616A17)); });
  r.addImage("modules/redeem-codes/coupon-bg3", [](Paint& p, double w, double h) { coupon(p, w, h, hex(0xF6D9D2), hex(0xA50D19)); });
  r.addImage("modules/redeem-codes/redeem-btn", [](Paint& p, double w, double h) { drawButton(p, 0, 0, w, h, 26, kWalnut, 6); });
  r.addImage("modules/redeem-codes/close-btn", [](Paint& p, double w, double h) { drawCloseButton(p, w / 2, h / 2, w / 2 - 4, kWalnut); });
  r.addImage("modules/redeem-codes/success-icon", [](Paint& p, double w, double h) { resultIcon(p, w, h, true); });
  r.addImage("modules/redeem-codes/unsuccess-icon", [](Paint& p, double w, double h) { resultIcon(p, w, h, false); });
}

}  // namespace artgen
