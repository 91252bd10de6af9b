// The collection screen: deck blocks in two frames (in progress and complete), their name and
// counter plates, the mask of the cards' window, the arrows, the action buttons and the empty
// card place.
#include <cmath>

#include "card_art/asset_list.h"
#include "tools/artgen/art_registry.h"
#include "tools/artgen/icons.h"
#include "tools/artgen/ui_kit.h"

namespace artgen {
namespace {

// The window in which a block's three cards show.
constexpr double kWinX = 16, kWinY = 16, kWinW = 304, kWinH = 208, kWinR = 14;

// Paints from back to front: shadow, frame, dark panel, window. The panel is inset 9 against the
// frame's 4, leaving a rim of 5. `complete` changes colours and no geometry, so the two blocks can
// replace each other in place. The window uses the fixed kWin values and does not follow w and h.
void block(Paint& p, double w, double h, bool complete) {
  cairo_t* cr = p.cr;
  const Rgb frameTop = complete ? hex(0x8FD16A) : theme::kGoldLight;
  const Rgb frameBottom = complete ? hex(0x2E7D32) : theme::kGoldDark;
  softShadow(p, [&](cairo_t* c) { roundedRect(c, 5, 5, w - 10, h - 10, 20); }, 4, hex(0x000000), 0.55, 0, 3);
  roundedRect(cr, 4, 4, w - 8, h - 8, 20);
  fillVertical(cr, frameTop, frameBottom, 4, h - 4);
  roundedRect(cr, 9, 9, w - 18, h - 18, 16);
  fillVertical(cr, complete ? hex(0x1F4D2B) : hex(0x3A2119), complete ? hex(0x0F2A17) : hex(0x1E100B), 9, h - 9);
  roundedRect(cr, kWinX, kWinY, kWinW, kWinH, kWinR);
  fillRadial(cr, w / 2, h * 0.4, w * 0.6, complete ? hex(0x2E6B3F) : hex(0x2B5A4A), complete ? hex(0x123222) : hex(0x10261F));
  roundedRect(cr, kWinX, kWinY, kWinW, kWinH, kWinR);
  setColor(cr, hex(0x000000), 0.5);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// The corner radius follows the height, so the plate keeps rounded ends: h = 40 gives 17.
void namePlate(Paint& p, double w, double h, bool complete) {
  drawButton(p, 0, 0, w, h, h / 2 - 3, complete ? kGreen : kWalnut, 4);
}

void counterPlate(Paint& p, double w, double h) {
  cairo_t* cr = p.cr;
  // A radius of half the inner height makes the ends full semicircles: h = 40 gives a plate 36
  // high with radius 18.
  roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
  setColor(cr, hex(0x140B07), 0.85);
  cairo_fill_preserve(cr);
  setColor(cr, theme::kGold, 0.8);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void questionMark(Paint& p, double w, double h) {
  TextStyle ts{Font::SerifBold, 76, theme::kGold, 1, Align::Center};
  // The shadow callback receives its own cairo context, while textPath wants a Paint, so one is
  // built around that context with the same fonts and scale. Both calls need the same style and
  // position or the shadow would not line up.
  softShadow(p, [&](cairo_t* c) {
    Paint q{c, p.fonts, p.scale};
    textPath(q, ts, "?", w / 2, h * 0.86);
  }, 3, hex(0x000000), 0.6, 0, 2);
  drawText(p, ts, "?", w / 2, h * 0.86);
}

void mask(Paint& p, double w, double h) {
  // Masks are luminance pictures: white shows, black hides, with a black margin all round.
  cairo_t* cr = p.cr;
  cairo_rectangle(cr, 0, 0, w, h);
  setColor(cr, hex(0x000000));
  cairo_fill(cr);
  // One unit smaller than the window on every side, which is where the inner edge of the block's
  // dark line ends. Change the window through the kWin values so that block and mask stay
  // together.
  roundedRect(cr, kWinX + 1, kWinY + 1, kWinW - 2, kWinH - 2, kWinR - 1);
  setColor(cr, hex(0xFFFFFF));
  cairo_fill(cr);
}

void arrowButton(Paint& p, double w, double h, Icon icon) {
  drawRoundButton(p, w / 2, h / 2 - 2, w / 2 - 5, kWalnut);
  // The icon is moved 2 units the way it points; any icon other than ArrowLeft moves right.
  drawIconEmbossed(p, icon, w / 2 + (icon == Icon::ArrowLeft ? -2 : 2), h / 2 - 2, w * 0.48, theme::kGoldLight);
}

// Four action buttons stand 110 units apart at up to 1.09 times their size: the button keeps a
// clear margin on either side so that neighbours never touch.
constexpr double kActionMargin = 9;

// With w = 110, for example, the face is 92 wide and grows to about 100 at 1.09 times, still less
// than the spacing. The icon is sized from the face, not from the picture, so it shrinks if the
// margin grows.
void actionButton(Paint& p, double w, double h, Icon icon) {
  drawButton(p, kActionMargin, kActionMargin / 2, w - 2 * kActionMargin, h - kActionMargin, 20, kWalnut, 6);
  drawIcon(p, icon, w / 2, h / 2 - 3, (w - 2 * kActionMargin) * 0.72, theme::kInk);
}

// The fill, line and question mark are all translucent, so the background shows through the empty
// place.
void cardPlaceholder(Paint& p, double w, double h) {
  cairo_t* cr = p.cr;
  roundedRect(cr, 1.5, 1.5, w - 3, h - 3, 7);
  setColor(cr, hex(0x000000), 0.3);
  cairo_fill_preserve(cr);
  setColor(cr, theme::kGold, 0.35);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  TextStyle ts{Font::SerifBold, 40, theme::kGold, 0.35, Align::Center};
  drawTextMiddle(p, ts, "?", w / 2, h / 2);
}

}  // namespace

void addCollectionArt(ArtRegistry& r) {
  r.addImage("images/collection/blk-def", [](Paint& p, double w, double h) { block(p, w, h, false); });
  r.addImage("images/collection/blk-green", [](Paint& p, double w, double h) { block(p, w, h, true); });
  r.addImage("images/collection/blk-def-text", [](Paint& p, double w, double h) { namePlate(p, w, h, false); });
  r.addImage("images/collection/blk-green-text", [](Paint& p, double w, double h) { namePlate(p, w, h, true); });
  r.addImage(plenwick::art::kBlockCounter, counterPlate);
  r.addImage(plenwick::art::kBlockQuestion, questionMark);
  r.addImage("images/collection/blk-mask", mask);
  r.addImage("images/collection/left-btn", [](Paint& p, double w, double h) { arrowButton(p, w, h, Icon::ArrowLeft); });
  r.addImage("images/collection/right-btn", [](Paint& p, double w, double h) { arrowButton(p, w, h, Icon::ArrowRight); });
  // The order matters: position i becomes the picture named action-btn-(i + 1).
  const Icon actions[4] = {Icon::CardFace, Icon::CardVintage, Icon::CardAged, Icon::CardBack};
  for (int i = 0; i < 4; ++i) {
    // A copy per round, captured by value, because the painter may run after this loop and its
    // array are gone.
    const Icon icon = actions[i];
    r.addImage("images/collection/action-btn-" + std::to_string(i + 1),
               [icon](Paint& p, double w, double h) { actionButton(p, w, h, icon); });
  }
  r.addImage("images/collection/card-placeholder", cardPlaceholder);
}

}  // namespace artgen
