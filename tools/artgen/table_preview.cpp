/*
 * Renders catalogue art into two kinds of PNG: a strip of cards side by side, and a mock game
 * table. For the table, CardPainter renders each picture at double size and place() scales, turns
 * and composes it onto a page of one pixel per unit. PreviewGeometry supplies the positions shared
 * by the drawing steps. These paint over each other, so the background comes first, then the slot
 * row, the columns and the controls.
 */
#include "tools/artgen/table_preview.h"

#include <cmath>
#include <stdexcept>

#include "card_art/asset_list.h"
#include "card_art/card_sequences.h"
#include "card_art/card_sheets.h"
#include "tools/artgen/image_io.h"
#include "tools/artgen/random.h"
#include "tools/artgen/render.h"

namespace artgen {
namespace {

namespace cat = plenwick::art;

// Renders art at 2 pixels per unit, the density place() expects. It keeps references, so the
// registry and the fonts must outlive it.
class CardPainter {
 public:
  CardPainter(const ArtRegistry& registry, Fonts& fonts) : registry_(registry), fonts_(fonts) {}

  Surface card(const std::string& sequence) {
    const cat::CardSequence* s = cat::findCardSequence(sequence);
    if (!s) throw std::runtime_error("no sequence " + sequence);
    const cat::SheetInfo& sheet = cat::imageSheets()[s->sheet];
    // A layout with a single frame at the origin, so just the wanted card is rendered and not its
    // whole sheet.
    SheetLayout one{sheet.frameWidth, sheet.frameHeight, {FrameRect{s->frame, 0, 0, sheet.frameWidth, sheet.frameHeight}}};
    return renderSheet(one, *registry_.sheet(sheet.file), 2, fonts_);
  }
  Surface image(const std::string& name) {
    const cat::ImageAsset* a = cat::findImage(name);
    return renderImage(*registry_.image(name), a->width, a->height, 2, fonts_);
  }

 private:
  const ArtRegistry& registry_;
  Fonts& fonts_;
};

// Draws a picture made at double size so that its content box is centred on (x, y) at `scale`.
void place(cairo_t* cr, cairo_surface_t* s, double x, double y, double scale, double angle = 0,
           cairo_operator_t op = CAIRO_OPERATOR_OVER, double alpha = 1) {
  const double w = cairo_image_surface_get_width(s) / 2.0, h = cairo_image_surface_get_height(s) / 2.0;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  // Halving undoes the double size: a picture 320 pixels wide at scale 0.7 covers 320 * 0.35 = 112
  // units.
  cairo_scale(cr, scale / 2, scale / 2);
  cairo_set_source_surface(cr, s, -w, -h);
  // The filter belongs to the source pattern, so it has to be set after the source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_set_operator(cr, op);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

}  // namespace

void writeCardStrip(const ArtRegistry& registry, const std::filesystem::path& file,
                    const std::vector<std::string>& sequences, int scale) {
  Fonts fonts;
  const int gap = 8 * scale;
  // A gap on both sides of each card, shared between neighbours: n cards take n + 1 gaps. An empty
  // list gives a page one gap wide.
  const int w = static_cast<int>(sequences.size()) * (cat::kCardWidth * scale + gap) + gap;
  const int h = cat::kCardHeight * scale + 2 * gap;
  Surface page(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  cairo_t* cr = cairo_create(page.get());
  cairo_set_source_rgb(cr, 0.12, 0.36, 0.22);
  cairo_paint(cr);
  for (std::size_t i = 0; i < sequences.size(); ++i) {
    const cat::CardSequence* s = cat::findCardSequence(sequences[i]);
    if (!s) throw std::runtime_error("no sequence " + sequences[i]);
    const cat::SheetInfo& sheet = cat::imageSheets()[s->sheet];
    SheetLayout one{sheet.frameWidth, sheet.frameHeight, {FrameRect{s->frame, 0, 0, sheet.frameWidth, sheet.frameHeight}}};
    Surface card = renderSheet(one, *registry.sheet(sheet.file), scale, fonts);
    cairo_set_source_surface(cr, card.get(), gap + static_cast<double>(i) * (cat::kCardWidth * scale + gap), gap);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  writePng(page.get(), file);
}

namespace {

// The screen and the table's geometry as the game computes it for eight columns.
struct PreviewGeometry {
  // T is the width of the table, and piles are counted from the right. In landscape x1 is 682.5 +
  // 587 + 28 - 60 = 1237.5 and step about 141.8, so the eighth pile is centred near 245, clear of
  // the buttons at x 69. In portrait the piles run from 708 down to about 59.
  explicit PreviewGeometry(bool landscape) {
    W = landscape ? 1365 : 768;
    H = landscape ? 768 : 1024;
    cardScale = landscape ? 0.7 : 0.504;
    markScale = landscape ? 0.85 : 0.71 * 0.9;
    const double T = landscape ? 1174 : 768, shift = landscape ? 28 : 0;
    x1 = W / 2 + T / 2 + shift - 60;
    step = T / 8.28;
    stashY = landscape ? 97 : 91;
    columnY = landscape ? 290 : 268;
  }
  double W, H;
  double cardScale, markScale;
  double x1, step;  // the rightmost pile's centre and the distance between piles
  double stashY, columnY;
};

// The slot marks, with two foundations already started.
void drawStashRow(cairo_t* cr, CardPainter& painter, const TablePreview& t, const PreviewGeometry& g) {
  const char* marks[4] = {"-spades", "-clubs", "-diamonds", "-hearts"};
  for (int i = 0; i < 8; ++i) {
    const double x = g.x1 - i * g.step;
    // The four rightmost slots carry a suit mark, the other four the plain one.
    Surface mark = painter.image(std::string("images/card-placeholder") + (i < 4 ? marks[i] : ""));
    place(cr, mark.get(), x, g.stashY, g.markScale);
  }
  // Suit 4 goes on the spades mark at i = 0, and suit 1 below on the hearts mark at i = 3; both
  // use rank 13.
  Surface ace = painter.card(cat::faceSequenceName(t.prefix, 4, 13));
  place(cr, ace.get(), g.x1, g.stashY, g.markScale * 0.75);
  Surface two = painter.card(cat::faceSequenceName(t.prefix, 1, 13));
  place(cr, two.get(), g.x1 - 3 * g.step, g.stashY, g.markScale * 0.75);
}

// Eight columns of slightly turned cards, a few closed at the bottom of each.
void drawColumns(cairo_t* cr, CardPainter& painter, const TablePreview& t, const PreviewGeometry& g) {
  // The fixed seed and one draw per card give the same tilts on every run, whatever designs are
  // chosen, so previews can be compared.
  Random rnd(7);
  Surface overlay1 = painter.image("images/cards/card-overlay1");
  Surface overlay2 = painter.image("images/cards/card-overlay2");
  Surface shadow = painter.image("images/card-shadow");
  const std::string back = "back" + std::to_string(t.back);
  for (int c = 0; c < 8; ++c) {
    const double x = g.x1 - c * g.step;
    // Between 5 and 8 cards: columns 0 to 3 get 5, 8, 7 and 6, then the pattern repeats.
    const int cards = 5 + (c * 3) % 4;
    for (int k = 0; k < cards; ++k) {
      const bool closed = k < c % 3;
      // The remainder 0 to 12 maps to rank 13 down to 1. For c = 1, k = 2 it is 11, which gives
      // rank 2 of suit 4.
      const int suit = (c + k) % 4 + 1, rank = 12 - ((c * 5 + k * 3) % 13 + 13) % 13 + 1;
      Surface s = painter.card(closed ? back : cat::faceSequenceName(t.prefix, suit, std::clamp(rank, 1, 13)));
      const double y = g.columnY + 38 * k;
      const double angle = rnd.range(-1.5, 1.5) * M_PI / 180;
      const double scale = g.cardScale;
      // One shadow per column, painted before its first card so that it lies beneath the whole
      // column.
      if (k == 0) place(cr, shadow.get(), x + 3, y + 8, scale, angle, CAIRO_OPERATOR_OVER, 0.5);
      place(cr, s.get(), x, y, scale, angle);
      // Multiplying darkens what is already on the page, so the overlays must follow their card
      // and share its position and angle.
      if (t.overlay >= 1) place(cr, overlay1.get(), x, y, scale, angle, CAIRO_OPERATOR_MULTIPLY, 1);
      if (t.overlay >= 2) place(cr, overlay2.get(), x, y, scale, angle, CAIRO_OPERATOR_MULTIPLY, 1);
    }
  }
}

// The game buttons and the counters.
void drawControls(cairo_t* cr, CardPainter& painter, Fonts& fonts, const TablePreview& t, const PreviewGeometry& g) {
  const double H = g.H;
  const char* buttons[4] = {"images/buttons/btn-menu", "images/buttons/btn-undo", "images/buttons/btn-replay",
                            "images/buttons/btn-new"};
  for (int k = 0; k < 4; ++k) {
    Surface b = painter.image(buttons[k]);
    // The buttons form a column down the left edge in landscape and a row along the bottom in
    // portrait.
    if (t.landscape)
      place(cr, b.get(), 69, 77 + 135 * k, 1.2);
    else
      place(cr, b.get(), 72 + 135 * k, H - 66, 1.2);
  }
  Surface clock = painter.image("images/time");
  Surface score = painter.image("images/score");
  const double ix = t.landscape ? 29 : g.W - 201, cy = t.landscape ? H - 43 : H - 54, sy = t.landscape ? H - 85 : H - 95;
  place(cr, clock.get(), ix + 15, cy, 1.5);
  place(cr, score.get(), ix + 15, sy, 1.5);
  // Scale 1, because the text goes straight onto the page and not through place().
  Paint p{cr, fonts, 1};
  drawText(p, TextStyle{Font::SerifBold, 37, hex(0xFEE9AA), 1, Align::Left}, "03:27", ix + 37, cy + 13);
  drawText(p, TextStyle{Font::SerifBold, 37, hex(0xFEE9AA), 1, Align::Left}, "145", ix + 37, sy + 13);
}

}  // namespace

void writeTablePreview(const ArtRegistry& registry, const std::filesystem::path& file, const TablePreview& t) {
  Fonts fonts;
  CardPainter painter(registry, fonts);
  const PreviewGeometry g(t.landscape);
  Surface page(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(g.W), static_cast<int>(g.H)));
  cairo_t* cr = cairo_create(page.get());
  // The background covers the screen, anchored at its bottom centre.
  Surface bg = painter.image("images/bg" + std::to_string(t.background));
  // The picture is taken as 768 units high. In portrait it grows by 1024 / 768 to fill the height,
  // and its centre at 1024 - 512 = 512 puts its lower edge on the bottom of the page; the sides
  // are cropped.
  const double bgScale = t.landscape ? 1.0 : g.H / 768.0;
  place(cr, bg.get(), g.W / 2, g.H - 384 * bgScale, bgScale);
  drawStashRow(cr, painter, t, g);
  drawColumns(cr, painter, t, g);
  drawControls(cr, painter, fonts, t, g);
  cairo_destroy(cr);
  writePng(page.get(), file);
}

}  // namespace artgen
