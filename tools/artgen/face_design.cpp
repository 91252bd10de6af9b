/*
 * Draws a whole card face from a FaceDesign, and the framed picture panel that deck designs can
 * use for their courts. A face is painted back to front: paper, decoration, centre, then the
 * corner indexes, which therefore lie over everything else. The design's own functions are
 * optional: without one for the ace a large pip is drawn, and without one for the court the centre
 * stays bare.
 */
#include "tools/artgen/face_design.h"

#include <cmath>

#include "tools/artgen/suits.h"

namespace artgen {

void drawFace(Paint& p, const FaceDesign& d, const CardId& card) {
  const Rgb color = d.colorOf(card.suit);
  // Each card of a deck gets its own seed because ranks stay below 17: suit 1 rank 14 adds 31,
  // suit 2 rank 2 adds 36.
  cardPaper(p, d.paper, d.edge, d.seed * 131u + static_cast<unsigned>(card.suit * 17 + card.artRank));
  if (d.decorate) d.decorate(p, card);
  if (card.artRank == 14) {
    if (d.ace) {
      d.ace(p, card, color);
    } else {
      drawPip(p.cr, card.suit, kCardW / 2, kCardH / 2, 84, color, false, d.pipShine);
    }
  } else if (card.artRank >= 11) {
    if (d.court) d.court(p, card, color);
  } else {
    for (const Pip& pip : pipLayout(card.artRank)) {
      const double x = d.pipLeft + (d.pipRight - d.pipLeft) * pip.x;
      const double y = d.pipTop + (d.pipBottom - d.pipTop) * pip.y;
      drawPip(p.cr, card.suit, x, y, d.pipSize, color, pip.flipped, d.pipShine);
    }
  }
  drawCornerIndexes(p, d.index, d.bottomIndex.value_or(d.index), card.suit, card.artRank, color);
}

void drawCourtPanel(Paint& p, const CourtPanel& panel, const FigureStyle& figure, int suit, Rgb suitColor) {
  cairo_t* cr = p.cr;
  roundedRect(cr, panel.x, panel.y, panel.w, panel.h, panel.radius);
  setColor(cr, panel.background);
  cairo_fill(cr);
  // The clip keeps the figure inside the rounded panel. It is lifted before the frame is stroked,
  // or the outer half of that line would be cut off.
  cairo_save(cr);
  roundedRect(cr, panel.x, panel.y, panel.w, panel.h, panel.radius);
  cairo_clip(cr);
  drawCourtFigure(p, figure, panel.x, panel.y, panel.w, panel.h);
  // The suit beside each head, as on printed court cards.
  drawSuit(cr, suit, panel.x + 13, panel.y + 14, panel.suitSize, suitColor);
  drawSuit(cr, suit, panel.x + panel.w - 13, panel.y + panel.h - 14, panel.suitSize, suitColor, true);
  if (!panel.character.empty()) {
    TextStyle ts{Font::CjkSerifSc, 13, suitColor, 1, Align::Center};
    drawTextMiddle(p, ts, panel.character, panel.x + 13, panel.y + 32);
    cairo_save(cr);
    cairo_translate(cr, panel.x + panel.w - 13, panel.y + panel.h - 32);
    cairo_rotate(cr, M_PI);
    drawTextMiddle(p, ts, panel.character, 0, 0);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  roundedRect(cr, panel.x, panel.y, panel.w, panel.h, panel.radius);
  setColor(cr, panel.frame);
  cairo_set_line_width(cr, panel.frameWidth);
  cairo_stroke(cr);
}

}  // namespace artgen
