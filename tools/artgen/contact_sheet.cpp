/*
 * Draws the pictures that pass a filter and arranges them, labelled, on one PNG. renderTiles makes
 * the tiles and fills them through jobs, flowTiles computes positions from the finished pictures'
 * sizes, and writeContactSheet paints the result. The order is fixed, since the layout reads the
 * rendered surfaces. The tiles own those surfaces and the layout just points at them, so the tile
 * vector must stay alive and unchanged until the page is painted.
 */
#include "tools/artgen/contact_sheet.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "card_art/asset_list.h"
#include "card_art/card_sheets.h"
#include "tools/artgen/asset_plan.h"
#include "tools/artgen/image_io.h"
#include "tools/artgen/render.h"

namespace artgen {
namespace {

namespace cat = plenwick::art;

// `picture` stays null until the tile's job has run.
struct Tile {
  std::string label;
  double boxW, boxH;  // largest size the picture may take on the sheet, before zoom
  Surface picture;
};

// The checker makes transparent parts visible. Cells start at the rectangle's corner and the clip
// trims the last ones: a width of 20 gives three columns, the third showing 4 units.
void drawChecker(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  const double cell = 8;
  for (double cy = y; cy < y + h; cy += cell)
    for (double cx = x; cx < x + w; cx += cell) {
      const bool dark = (static_cast<int>((cx - x) / cell) + static_cast<int>((cy - y) / cell)) % 2;
      cairo_set_source_rgb(cr, dark ? 0.30 : 0.36, dark ? 0.30 : 0.36, dark ? 0.32 : 0.38);
      cairo_rectangle(cr, cx, cy, cell, cell);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

// The tiles for every sheet and picture the filter lets through, drawn on the jobs' threads.
std::vector<Tile> renderTiles(const ArtRegistry& registry, const ContactSheetOptions& options) {
  auto wanted = [&](const std::string& name) { return matchesFilter(name, options.filter); };
  std::vector<Tile> tiles;
  std::vector<Job> jobs;
  // All tiles are added before any job is made. The jobs keep pointers into the vector, and a
  // later push_back could move its elements.
  for (const auto& sheet : cat::imageSheets())
    if (wanted(sheet.file)) tiles.push_back(Tile{sheet.file + " (sheet)", 600, 560, nullptr});
  for (const auto& image : cat::otherImages())
    if (wanted(image.name)) tiles.push_back(Tile{cat::imageFile(image, ""), 300, 260, nullptr});
  if (tiles.empty()) throw std::runtime_error("nothing matches " + options.filter);

  // Walks the tiles in the order they were added. The loops below must use the same lists, order
  // and filter as those above, or pictures would land under the wrong label.
  std::size_t t = 0;
  for (const auto& sheet : cat::imageSheets()) {
    if (!wanted(sheet.file)) continue;
    const FramePainter* painter = registry.sheet(sheet.file);
    if (!painter) throw std::runtime_error("no painter for " + sheet.file);
    Tile* tile = &tiles[t++];
    const SheetLayout layout = layoutSheet(sheet);
    // Layout, painter pointer and tile pointer are copied into the job, as they change with each
    // round; options outlives the jobs. The factor 1.0 makes the area a floating-point product.
    // Jobs write to separate tiles, so they need no lock.
    jobs.push_back(Job{sheet.file, 1.0 * layout.width * layout.height, [=, &options](Fonts& fonts) {
                         tile->picture = renderSheet(layout, *painter, options.scale, fonts);
                       }});
  }
  for (const auto& image : cat::otherImages()) {
    if (!wanted(image.name)) continue;
    const ImagePainter* painter = registry.image(image.name);
    if (!painter) throw std::runtime_error("no painter for " + image.name);
    Tile* tile = &tiles[t++];
    jobs.push_back(Job{image.name, image.width * image.height, [=, &options](Fonts& fonts) {
                         tile->picture = renderImage(*painter, image.width, image.height, options.scale, fonts);
                       }});
  }
  // The jobs must be done when this returns, because the caller measures the pictures straight
  // away.
  runJobs(std::move(jobs), options.threads);
  return tiles;
}

constexpr double kGap = 14, kLabelH = 18;

struct Placed {
  const Tile* tile;
  double x, y, w, h;
};

struct Page {
  double width = 0, height = 0;
  std::vector<Placed> placed;
};

// Flows the tiles into rows.
Page flowTiles(const std::vector<Tile>& tiles, const ContactSheetOptions& options) {
  Page page;
  page.width = std::max(1600.0, 1600.0 * options.zoom);
  double x = kGap, y = kGap, rowH = 0;
  for (const Tile& tile : tiles) {
    // Dividing by the scale gives the size in drawing units, so a higher resolution does not
    // change the layout.
    const double pw = cairo_image_surface_get_width(tile.picture.get()) / static_cast<double>(options.scale);
    const double ph = cairo_image_surface_get_height(tile.picture.get()) / static_cast<double>(options.scale);
    // Shrinks to the box but does not enlarge before zoom: a 1200 x 560 sheet in its 600 x 560 box
    // gets 0.5, and zoom 2 brings it back to 1.
    const double fit = std::min({1.0, tile.boxW / pw, tile.boxH / ph}) * options.zoom;
    const double w = std::min(pw * fit, page.width - 2 * kGap), h = ph * w / pw;
    // Narrow pictures still take 120 units, which leaves room for the label.
    const double cellW = std::max(w, 120.0);
    // The second test keeps a cell that is too wide for any row from wrapping out of an empty one.
    if (x + cellW > page.width - kGap && x > kGap) {
      x = kGap;
      y += rowH + kLabelH + kGap;
      rowH = 0;
    }
    page.placed.push_back(Placed{&tile, x, y, w, h});
    x += cellW + kGap;
    rowH = std::max(rowH, h);
  }
  page.height = y + rowH + kLabelH + kGap;
  return page;
}

}  // namespace

void writeContactSheet(const ArtRegistry& registry, const std::filesystem::path& file,
                       const ContactSheetOptions& options) {
  const std::vector<Tile> tiles = renderTiles(registry, options);
  const Page layout = flowTiles(tiles, options);
  Surface page(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(layout.width),
                                          static_cast<int>(layout.height)));
  cairo_t* cr = cairo_create(page.get());
  cairo_set_source_rgb(cr, 0.16, 0.17, 0.19);
  cairo_paint(cr);
  Fonts fonts;
  Paint p{cr, fonts, 1};
  for (const Placed& pl : layout.placed) {
    drawChecker(cr, pl.x, pl.y, pl.w, pl.h);
    cairo_save(cr);
    cairo_translate(cr, pl.x, pl.y);
    // Maps surface pixels to page units: a picture 1200 pixels wide placed at 600 is scaled by
    // 0.5.
    const double s = pl.w / cairo_image_surface_get_width(pl.tile->picture.get());
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, pl.tile->picture.get(), 0, 0);
    // The filter belongs to the source pattern, so it has to be set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    TextStyle label{Font::Sans, 12, Rgb{0.85, 0.86, 0.88}, 1, Align::Left};
    // The baseline lies 13 below the picture, inside the 18 units flowTiles reserves for labels.
    drawText(p, label, pl.tile->label, pl.x, pl.y + pl.h + 13);
  }
  cairo_destroy(cr);
  writePng(page.get(), file);
}

}  // namespace artgen
