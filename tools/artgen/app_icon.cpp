/*
 * Draws the icon in a 256-unit square and scales that one drawing to each size. planAppIcons
 * queues a job for each size that passes the filter. Nothing is painted until the job runs, when
 * paintAppIcon lays down the felt and then the two cards, the back one first.
 */
#include "tools/artgen/app_icon.h"

#include <cmath>

#include "tools/artgen/card_common.h"
#include "tools/artgen/image_io.h"
#include "tools/artgen/render.h"
#include "tools/artgen/ui_kit.h"

namespace artgen {

namespace {

// The drawing's own square, scaled to each size.
constexpr double kUnits = 256;

// The origin moves to the card's centre before the turn, so the card spins about its own middle
// and the shadow's offset turns with it.
void iconCard(cairo_t* cr, double cx, double cy, double degrees, int suit) {
  constexpr double w = 104, h = 150, r = 13;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, degrees * M_PI / 180);
  roundedRect(cr, -w / 2 + 3, -h / 2 + 5, w, h, r);  // its shadow on the felt
  setColor(cr, hex(0x000000), 0.35);
  cairo_fill(cr);
  roundedRect(cr, -w / 2, -h / 2, w, h, r);
  setColor(cr, theme::kCream);
  cairo_fill_preserve(cr);
  setColor(cr, hex(0x6E5A48));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  const Rgb ink = suit <= 2 ? hex(0xD02F36) : theme::kInk;
  drawPip(cr, suit, 0, 4, 62, ink, false, 0.25);
  cairo_restore(cr);
}

void paintAppIcon(Paint& p, double w, double h) {
  cairo_t* cr = p.cr;
  cairo_scale(cr, w / kUnits, h / kUnits);
  roundedRect(cr, 8, 8, 240, 240, 46);
  fillVertical(cr, hex(0x3C8C2C), hex(0x14390D), 8, 248, true);
  setColor(cr, theme::kGold);
  // The border straddles the path at 8, covering 4 to 12, so it stays inside the square.
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  iconCard(cr, 100, 134, -14, 4);  // a spade behind
  iconCard(cr, 156, 128, 10, 1);   // a heart in front
}

}  // namespace

std::string appIconFile(int size) { return "icons/plenwick-" + std::to_string(size) + ".png"; }

void planAppIcons(const std::filesystem::path& outDir, const std::string& filter, std::vector<Job>& jobs) {
  for (int size : kAppIconSizes) {
    const std::string file = appIconFile(size);
    if (!matchesFilter(file, filter)) continue;
    // The closure copies outDir and file because it runs after this loop has ended.
    jobs.push_back(Job{file, double(size) * size, [=](Fonts& fonts) {
                         Surface s = renderImage(paintAppIcon, size, size, 1, fonts);
                         writePng(s.get(), outDir / file);
                       }});
  }
}

}  // namespace artgen
