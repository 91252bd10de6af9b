/*
 * Draws the display tree through an SDL renderer, whole or limited to a pixel rectangle and a
 * range of drawing units. drawUnits sets the scale, origin, clip and counters that the rest of a
 * call shares; drawNode then numbers the units in the order ScreenDamage lists them and passes
 * over those outside the range or the clip. drawObject combines transform and opacity on the way
 * down and picks the method for the object's kind, groups coming back to drawNode for their
 * children.
 */
#include "engine/sdl/sdl_renderer.h"

#include "engine/core/image_sheet.h"
#include "engine/core/mask_strips.h"
#include "engine/core/stop_signal.h"
#include "engine/sdl/blended_fill.h"
#include "engine/sdl/colour_ops.h"
#include "engine/sdl/kept_picture.h"
#include "engine/sdl/screen_damage.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace eng {

namespace {

SDL_BlendMode sdlBlend(Blend b) {
  switch (b) {
    case Blend::Add: return SDL_BLENDMODE_ADD;
    case Blend::Multiply: return SDL_BLENDMODE_MUL;
    case Blend::Normal: break;
  }
  return SDL_BLENDMODE_BLEND;
}

// A hue effect under half a degree is not worth its own texture.
bool hueVisible(const DisplayObject& o) { return o.hueEffect && std::fabs(o.hueAngle) >= 0.5; }

// Tells drawers apart for the textures they leave on the objects they draw.
std::atomic<unsigned> drawersMade{0};

struct TextTexture {
  SDL_Texture* tex = nullptr;
  unsigned owner = 0;  // a texture serves only the drawer that made it
  std::string key;
  ~TextTexture() {
    if (tex) SDL_DestroyTexture(tex);
  }
};

// Goes clockwise from the top of the top right corner, nine points to a quarter turn. The radius
// is cut to half the shorter side: 40 on a 100 by 50 box becomes 25. With radius 0 a corner's nine
// points coincide, and strokePolyline passes over the segments between them.
std::vector<Point> roundedRectOutline(double w, double h, double r) {
  r = std::clamp(r, 0.0, std::min(w, h) / 2);
  std::vector<Point> pts;
  const int steps = 8;
  Point centres[4] = {{w - r, r}, {w - r, h - r}, {r, h - r}, {r, r}};
  for (int corner = 0; corner < 4; ++corner) {
    double startAngle = -M_PI / 2 + corner * M_PI / 2;
    for (int i = 0; i <= steps; ++i) {
      double a = startAngle + (M_PI / 2) * i / steps;
      pts.push_back({centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
    }
  }
  return pts;
}

// The centre lies at (radius, radius), so the circle's box starts at the object's own origin.
// Radius 5 gives 16 points, 50 gives 50 and 300 gives 96.
std::vector<Point> circleOutline(double radius) {
  std::vector<Point> pts;
  int steps = std::clamp(static_cast<int>(radius), 16, 96);
  for (int i = 0; i < steps; ++i) {
    double a = 2 * M_PI * i / steps;
    pts.push_back({radius + radius * std::cos(a), radius + radius * std::sin(a)});
  }
  return pts;
}

}  // namespace

// Members are built in the order the class declares them, so stretch_ must be declared before
// pictures_, whose constructor argument asks it a question. Ids start at 1, so the owner 0 of a
// fresh TextTexture matches no drawer.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string assetRoot, const SdlTextEngine& text)
    : renderer_(renderer),
      stretch_(renderer),
      fan_(renderer),
      pictures_(renderer, std::move(assetRoot), stretch_.wantsReadablePictures()),
      text_(text),
      id_(++drawersMade) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::draw(const Group& stage, const ContentArea& content, std::optional<SDL_Rect> region) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderSetClipRect(renderer_, region ? &*region : nullptr);
  if (region)
    SDL_RenderFillRect(renderer_,
                       &*region);  // a clear would take the whole target
  else
    SDL_RenderClear(renderer_);
  drawUnits(stage, content, region, 0, kAllUnits);
}

// Paints no background, so the units from `from` up to but not including `to` land on what the
// target already holds. `units` should come from a look at this same tree: drawNode compares the
// object at each index and, where it differs, draws without using the listed box.
void SdlRenderer::drawUnits(const Group& stage, const ContentArea& content, std::optional<SDL_Rect> region,
                            std::size_t from, std::size_t to, const std::vector<ScreenDamage::Unit>* units) {
  units_ = units;
  scale_ = content.scale;
  originX_ = content.originX, originY_ = content.originY;
  clip_ = region;
  SDL_RenderSetClipRect(renderer_, region ? &*region : nullptr);
  nextUnit_ = 0;
  from_ = from;
  to_ = to;
  // Content to pixels, the shift first and the scale second: with origin 10 and scale 2, x 30
  // lands on pixel 40. outsideClip does the same sum by hand, so the two must stay alike.
  Affine toPixels = Affine::scale(content.scale, content.scale) * Affine::translate(-content.originX, -content.originY);
  for (const auto& child : stage.children()) {
    if (nextUnit_ >= to_) break;
    drawNode(*child, toPixels, 1.0f);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// Only the tex of the Texture is read here, which is why drawText can pass zeros for the rest. The
// two triangles share the diagonal from the top left corner to the bottom right.
void SdlRenderer::drawTexture(const Texture& t, const Affine& m, double w, double h, double u0, double v0, double u1,
                              double v1, SDL_Color c, Blend blend) {
  Point p[4] = {m.apply({0, 0}), m.apply({w, 0}), m.apply({w, h}), m.apply({0, h})};
  float uv[4][2] = {{float(u0), float(v0)}, {float(u1), float(v0)}, {float(u1), float(v1)}, {float(u0), float(v1)}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i)
    v[i] = SDL_Vertex{SDL_FPoint{float(p[i].x), float(p[i].y)}, c, SDL_FPoint{uv[i][0], uv[i][1]}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetTextureBlendMode(t.tex, sdlBlend(blend));
  if (stretch_.draw(t.tex, v, sdlBlend(blend))) return;
  SDL_RenderGeometry(renderer_, t.tex, v, 4, idx, 6);
}

void SdlRenderer::fillPolygon(const std::vector<Point>& pts, const Affine& m, SDL_Color c, Blend blend) {
  if (pts.size() < 3) return;
  // fan around the centroid: every outline the engine draws is convex
  Point centre{0, 0};
  for (auto& p : pts) centre.x += p.x / pts.size(), centre.y += p.y / pts.size();
  std::vector<SDL_Vertex> v;
  const auto vertex = [&](Point p) { p = m.apply(p), v.push_back({{float(p.x), float(p.y)}, c, {0, 0}}); };
  vertex(centre);
  for (const Point& p : pts) vertex(p);
  if (fan_.draw(v, sdlBlend(blend))) return;
  std::vector<int> idx;
  // Vertex 0 is the centre and the outline starts at 1, so the modulo closes the fan: with four
  // points the last triangle is 0, 4, 1.
  for (int i = 0, n = static_cast<int>(pts.size()); i < n; ++i) idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
  SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
  SDL_RenderGeometry(renderer_, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void SdlRenderer::strokePolyline(const std::vector<Point>& pts, bool closed, double width, const Affine& m, SDL_Color c,
                                 Blend blend) {
  if (pts.size() < 2 || width <= 0) return;
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  std::size_t segments = closed ? pts.size() : pts.size() - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    Point a = pts[i], b = pts[(i + 1) % pts.size()];
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // A repeated point gives no direction, and its zero length would be divided by below.
    if (len <= 0) continue;
    // Half the width along the segment's normal: from (0,0) to (10,0) at width 4 the offset is
    // (0,2), giving a quad from y -2 to y 2. The offset is taken before m applies, so the stroke
    // scales with the object.
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    Point q[4] = {m.apply({a.x + nx, a.y + ny}), m.apply({b.x + nx, b.y + ny}), m.apply({b.x - nx, b.y - ny}),
                  m.apply({a.x - nx, a.y - ny})};
    int base = static_cast<int>(v.size());
    for (auto& p : q) v.push_back({SDL_FPoint{float(p.x), float(p.y)}, c, SDL_FPoint{0, 0}});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
  if (!v.empty()) SDL_RenderGeometry(renderer_, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void SdlRenderer::drawText(const Text& t, const Affine& m, SDL_Color c) {
  if (t.text().empty()) return;
  // the texture is drawn at the screen's pixel density; its key says when it
  // must be redrawn
  std::string key = t.text() + '\x1f' + t.style().font + '\x1f' + std::to_string(t.style().size) + '\x1f' +
                    std::to_string(t.style().wrapWidth) + '\x1f' + std::to_string(int(t.style().align)) + '\x1f' +
                    std::to_string(scale_);
  // The cast checks nothing: a Text's renderCache must be empty or hold a TextTexture. Colour and
  // opacity are not in the key because they tint the texture as it is drawn, so a fading text
  // keeps its texture.
  auto cache = std::static_pointer_cast<TextTexture>(t.renderCache);
  if (!cache || cache->key != key || cache->owner != id_) {
    cache = std::make_shared<TextTexture>();
    cache->key = key;
    cache->owner = id_;
    if (SDL_Surface* s = text_.render(t.text(), t.style(), scale_)) {
      cache->tex = SDL_CreateTextureFromSurface(renderer_, s);
      SDL_FreeSurface(s);
    }
    // Kept even when rendering gave no texture, so a text that failed is not tried again each
    // frame until its key or drawer changes.
    t.renderCache = cache;
  }
  if (!cache->tex) return;
  Texture tex{cache->tex, 0, 0};
  auto draw = [&](double dx, double dy, SDL_Color col) {
    drawTexture(tex, m * Affine::translate(dx, dy), t.width(), t.height(), 0, 0, 1, 1, col, t.blend);
  };
  if (t.embossed()) {
    draw(1, 1, SDL_Color{255, 255, 255, Uint8(c.a * 0.25)});
    draw(-1, -1, SDL_Color{0, 0, 0, Uint8(c.a * 0.25)});
  }
  draw(0, 0, c);
}

void SdlRenderer::drawNode(const DisplayObject& o, const Affine& parent, float parentAlpha) {
  // a stop signal ends the frame here: a huge one takes seconds, and the run is to end at once
  if (!drawsSomething(o) || stopSignal()) return;
  // only the units in [from_, to_) are drawn; the objects inside a unit that
  // is a group are drawn with it
  const bool unit = !withinUnit_ && (!o.isGroup() || isOneUnit(static_cast<const Group&>(o)));
  if (unit) {
    // The number is taken before anything is left out, so a unit skipped here still uses up its
    // turn and later ones keep the index they have in ScreenDamage's list.
    const std::size_t index = nextUnit_++;
    if (index < from_ || index >= to_) return;
    unit_ = units_ && index < units_->size() && (*units_)[index].object == &o ? &(*units_)[index] : nullptr;
    if (unit_ && (unit_->blank || outsideClip(unit_->box))) return;
  } else if (!withinUnit_ && nextUnit_ >= to_) {
    return;
  }
  const bool wasWithin = withinUnit_;
  // Objects inside a masked or kept group take no numbers of their own; a mask draws its children
  // once per strip, which would count them over and over.
  withinUnit_ = withinUnit_ || (unit && o.isGroup());
  drawObject(o, parent, parentAlpha);
  withinUnit_ = wasWithin;
}

// Whether a unit's box (content units) lies wholly outside the clip: then it draws nothing that
// shows, and a redraw of a small box passes it over.
bool SdlRenderer::outsideClip(const Bounds& box) const {
  if (!clip_) return false;
  // The margin widens the box on both sides: at scale 2 and origin 0, x 10 to 20 covers pixels 16
  // to 44, so a clip starting at 44 passes it over.
  const double x0 = (box.xMin - originX_) * scale_ - kDrawnMarginPixels, x1 = (box.xMax - originX_) * scale_ + kDrawnMarginPixels;
  const double y0 = (box.yMin - originY_) * scale_ - kDrawnMarginPixels, y1 = (box.yMax - originY_) * scale_ + kDrawnMarginPixels;
  return x1 <= clip_->x || y1 <= clip_->y || x0 >= clip_->x + clip_->w || y0 >= clip_->y + clip_->h;
}

void SdlRenderer::drawObject(const DisplayObject& o, const Affine& parent, float parentAlpha) {
  const float alpha = parentAlpha * static_cast<float>(o.alpha);
  const Affine m = parent * o.localTransform();
  // drawPicture asks for a texture with the hue already turned, so a picture's fill, which tints
  // it, stays as it is.
  const Color fill =
      hueVisible(o) && o.kind() != Kind::Image && o.kind() != Kind::Sprite ? rotateHue(o.fill, o.hueAngle) : o.fill;
  const SDL_Color c{colourByte(fill.r), colourByte(fill.g), colourByte(fill.b), colourByte(fill.a * alpha)};
  switch (o.kind()) {
    case Kind::Group:
    case Kind::Container:
      if (static_cast<const Group&>(o).keptAsPicture && drawKeptPicture(static_cast<const Group&>(o), m, alpha)) return;
      drawGroup(static_cast<const Group&>(o), m, alpha);
      return;
    case Kind::Image:
    case Kind::Sprite: drawPicture(o, m, c); return;
    case Kind::Text: drawText(static_cast<const Text&>(o), m, c); return;
    case Kind::Rect:
    case Kind::RoundedRect:
    case Kind::Circle:
    case Kind::Line: drawShape(o, m, c, alpha); return;
  }
}

// A container clips its children to its box, within any clip already set; a
// mask clips them to its picture's rows.
void SdlRenderer::drawGroup(const Group& g, const Affine& m, float alpha) {
  const std::optional<SDL_Rect> saved = clip_;
  if (g.kind() == Kind::Container) {
    const Bounds b = g.localBox();
    const Bounds px = m.mapBox(b.xMin, b.yMin, b.xMax, b.yMax);
    // Rounded outward so that partly covered pixels stay inside: 10.2 to 20.5 gives x 10 and width
    // 11.
    SDL_Rect r{int(std::floor(px.xMin)), int(std::floor(px.yMin)), int(std::ceil(px.xMax) - std::floor(px.xMin)),
               int(std::ceil(px.yMax) - std::floor(px.yMin))};
    if (clip_) {
      SDL_Rect both;
      if (!SDL_IntersectRect(&r, &*clip_, &both)) both = SDL_Rect{0, 0, 0, 0};
      r = both;
    }
    if (r.w <= 0 || r.h <= 0) {
      skipUnits(g);  // nothing of it shows, but its units keep their turns
      return;
    }
    clip_ = r;
    SDL_RenderSetClipRect(renderer_, &r);
  }
  if (g.mask)
    drawMaskedChildren(g, m, alpha);
  else
    for (const auto& child : g.children()) drawNode(*child, m, alpha);
  // Siblings drawn next need the clip from before, and SDL's own clip has to follow clip_, which
  // nested containers and masks cut against.
  if (g.kind() == Kind::Container || g.mask) {
    clip_ = saved;
    SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
  }
}

// Counts what drawNode would have counted below g, by the same tests: two images and a masked
// group of three children add 3. If the two fell out of step, the units after a hidden container
// would get wrong numbers.
void SdlRenderer::skipUnits(const Group& g) {
  if (withinUnit_) return;
  for (const auto& child : g.children()) {
    if (!drawsSomething(*child)) continue;
    if (child->isGroup() && !isOneUnit(static_cast<const Group&>(*child)))
      skipUnits(static_cast<const Group&>(*child));
    else
      ++nextUnit_;
  }
}

// An image (a whole file or a sheet's frame) or a sprite's current frame.
void SdlRenderer::drawPicture(const DisplayObject& o, const Affine& m, SDL_Color c) {
  const double hue = hueVisible(o) ? o.hueAngle : 0;
  const ImageSheet* sheet = nullptr;
  int frame = 0;
  if (o.kind() == Kind::Sprite) {
    auto& sp = static_cast<const Sprite&>(o);
    sheet = sp.currentSheet();
    frame = sp.currentFrame();
    if (!sheet) return;
  } else {
    auto& img = static_cast<const Image&>(o);
    if (!img.sheet()) {
      const Texture* t = pictures_.texture(img.path(), hue);
      if (t && !(o.blend == Blend::Add && addStraight(*t, m, o.width(), o.height(), c)) &&
          !(o.blend == Blend::Normal && blendStraight(*t, m, o.width(), o.height(), {0, 0, 1, 1}, c)))
        drawTexture(*t, m, o.width(), o.height(), 0, 0, 1, 1, c, o.blend);
      return;
    }
    sheet = img.sheet().get();
    frame = img.frame();
  }
  const SheetFrame* f = sheet->frame(frame);
  const Texture* t = f ? pictures_.texture(sheet->imageFile(), hue) : nullptr;
  if (!t) return;
  // Frames are measured in the sheet's content units, so dividing by its content size gives
  // texture coordinates whatever the file's pixel size: x 128 and width 64 on a 512 wide sheet
  // give u 0.25 to 0.375.
  const double ku = 1.0 / sheet->contentWidth(), kv = 1.0 / sheet->contentHeight();
  const SDL_FRect uv{float(f->x * ku), float(f->y * kv), float(f->width * ku), float(f->height * kv)};
  if (o.blend == Blend::Normal && blendStraight(*t, m, o.width(), o.height(), uv, c)) return;
  drawTexture(*t, m, o.width(), o.height(), f->x * ku, f->y * kv, (f->x + f->width) * ku, (f->y + f->height) * kv, c,
              o.blend);
}

void SdlRenderer::drawShape(const DisplayObject& o, const Affine& m, SDL_Color c, float alpha) {
  const Color& s = o.strokeColor;
  const SDL_Color stroke{colourByte(s.r), colourByte(s.g), colourByte(s.b), colourByte(s.a * alpha)};
  if (o.kind() == Kind::Line) {
    strokePolyline(static_cast<const Line&>(o).points, false, o.strokeWidth, m, stroke, o.blend);
    return;
  }
  if (o.kind() == Kind::Rect && o.hasFill && c.a > 0 && o.strokeWidth <= 0 && fillUprightRect(o, m, c)) return;
  std::vector<Point> outline;
  if (o.kind() == Kind::Rect)
    outline = {{0, 0}, {o.width(), 0}, {o.width(), o.height()}, {0, o.height()}};
  else if (o.kind() == Kind::RoundedRect)
    outline = roundedRectOutline(o.width(), o.height(), static_cast<const RoundedRect&>(o).cornerRadius);
  else
    outline = circleOutline(static_cast<const Circle&>(o).radius);
  if (o.hasFill && c.a > 0) fillPolygon(outline, m, c, o.blend);
  // The stroke straddles the outline, so it goes after the fill to cover the fill's edge with its
  // inner half.
  if (o.strokeWidth > 0) strokePolyline(outline, true, o.strokeWidth, m, stroke, o.blend);
}

// An upright rectangle is filled as one: as triangles, SDL's software renderer fills each into
// a temporary surface the size of its box and blends that over the target (four allocations of
// half a window a frame for a cover over the whole screen). The pixels filled are those the
// triangles fill (their corners cut to whole pixels). False when the rectangle is turned.
bool SdlRenderer::fillUprightRect(const DisplayObject& o, const Affine& m, SDL_Color c) {
  if (m.b != 0 || m.c != 0) return false;
  const Bounds box = m.mapBox(0, 0, o.width(), o.height());
  // Through float first, as the triangles' vertices are, then cut toward zero: 10.7 to 20.2 fills
  // x 10 with width 10.
  auto whole = [](double v) { return static_cast<int>(static_cast<float>(v)); };
  const int x0 = whole(box.xMin), y0 = whole(box.yMin);
  const SDL_Rect r{x0, y0, whole(box.xMax) - x0, whole(box.yMax) - y0};
  // A rectangle too thin to reach a whole pixel counts as done; false would send it on to
  // fillPolygon.
  if (r.w <= 0 || r.h <= 0) return true;
  SDL_Rect clip;
  if (o.blend == Blend::Normal && c.a < 255) {
    if (SDL_Surface* surface = straightTarget(&clip); surface && blendFill(surface, clip, r, c)) return true;
  }
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(o.blend));
  SDL_RenderFillRect(renderer_, &r);
  return true;
}

void SdlRenderer::drawMaskedChildren(const Group& g, const Affine& m, float alpha) {
  const std::optional<SDL_Rect> outer = clip_;
  const Mask& mask = *g.mask;
  for (const PixelRect& p :
       eng::maskStrips(mask, mask.picture.empty() ? nullptr : pictures_.maskRows(mask.picture), m)) {
    const SDL_Rect strip{p.x, p.y, p.w, p.h};
    SDL_Rect r = strip;
    if (outer && !SDL_IntersectRect(&strip, &*outer, &r)) continue;
    if (r.w <= 0 || r.h <= 0) continue;
    // clip_ and SDL's clip are set together because a container among the children cuts its own
    // box against clip_ and puts it back afterwards.
    clip_ = r;
    SDL_RenderSetClipRect(renderer_, &r);
    for (const auto& child : g.children()) drawNode(*child, m, alpha);
  }
  // SDL's clip may still be the last strip here; drawGroup sets it from the restored clip_ right
  // after.
  clip_ = outer;
}

}  // namespace eng
