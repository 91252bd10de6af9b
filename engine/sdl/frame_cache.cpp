#include "engine/sdl/frame_cache.h"

#include "engine/core/stop_signal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

// What every unit's look depends on besides the tree: where content units fall in pixels.
unsigned long long contentSeed(const ContentArea& c, int w, int h) {
  unsigned long long seed = 0;
  for (double v : {c.scale, c.originX, c.originY, double(w), double(h)}) {
    unsigned long long bits;
    std::memcpy(&bits, &v, sizeof bits);
    seed = (seed ^ bits) * 1099511628211ull;
  }
  return seed;
}

// Opaque black is filled this many pixels at a time: the first clear of a fresh 16384² target
// touches a GiB, and a stop signal is noticed between the bands.
constexpr int kClearBandPixels = 1 << 22;

}  // namespace

// Fills `area` with opaque black, a band of rows at a time.
void FrameCache::clearToBlack(const SDL_Rect& area) const {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const int rows = std::max(1, kClearBandPixels / std::max(1, area.w));
  for (int top = area.y; top < area.y + area.h && !stopSignal(); top += rows) {
    const SDL_Rect band{area.x, top, area.w, std::min(rows, area.y + area.h - top)};
    SDL_RenderFillRect(renderer_, &band);
  }
}

FrameCache::FrameCache(SDL_Renderer* renderer, SdlRenderer& drawer, bool keepsPixels, Uint32 format)
    : renderer_(renderer), drawer_(drawer), keepsPixels_(keepsPixels), format_(format),
      targets_(SDL_RenderTargetSupported(renderer) == SDL_TRUE) {}

FrameCache::~FrameCache() { releaseTextures(); }

void FrameCache::releaseTextures() {
  if (frame_) SDL_DestroyTexture(frame_), frame_ = nullptr;
  frameCurrent_ = false;
  if (underlay_) SDL_DestroyTexture(underlay_), underlay_ = nullptr;
  underlayUnits_.clear();
}

void FrameCache::forget() {
  damage_.forget();
  lastStill_ = kNoUnits;
  underlayUnits_.clear();
  frameCurrent_ = false;
}

SDL_Texture* FrameCache::makeTarget() const {
  SDL_Texture* t = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, w_, h_);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  return t;
}

// A content box in whole pixels on the frame, a little larger for antialiased edges and glyphs
// that reach past their box.
SDL_Rect FrameCache::pixelBox(const Bounds& b, const ContentArea& c) const {
  auto pixel = [](double v, double origin, double scale, int limit) {
    return static_cast<int>(std::clamp((v - origin) * scale, 0.0, double(limit)));
  };
  const int x0 = std::max(0, pixel(b.xMin, c.originX, c.scale, w_) - kDrawnMarginPixels);
  const int y0 = std::max(0, pixel(b.yMin, c.originY, c.scale, h_) - kDrawnMarginPixels);
  const int x1 = std::min(w_, pixel(b.xMax, c.originX, c.scale, w_) + 1 + kDrawnMarginPixels);
  const int y1 = std::min(h_, pixel(b.yMax, c.originY, c.scale, h_) + 1 + kDrawnMarginPixels);
  if (x1 <= x0 || y1 <= y0) return SDL_Rect{0, 0, 0, 0};
  return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

namespace {

// More separate boxes than this are drawn as the one box around them all: each box walks the
// whole tree once (a drag's two, the box a card left and the one it entered, stay apart).
constexpr std::size_t kMostBoxes = 2;

// Joins the boxes that overlap until none do.
void joinOverlapping(std::vector<SDL_Rect>& boxes) {
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < boxes.size() && !joined; ++i)
      for (std::size_t j = i + 1; j < boxes.size() && !joined; ++j)
        if (SDL_HasIntersection(&boxes[i], &boxes[j])) {
          SDL_UnionRect(&boxes[i], &boxes[j], &boxes[i]);
          boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
          joined = true;
        }
  }
}

void joinAll(std::vector<SDL_Rect>& boxes) {
  for (std::size_t i = 1; i < boxes.size(); ++i) SDL_UnionRect(&boxes[0], &boxes[i], &boxes[0]);
  boxes.resize(std::min<std::size_t>(boxes.size(), 1));
}

// Whether a unit cut by a box's edge draws inside it exactly what it draws there whole. Shapes
// and turned pictures are drawn as triangles, pixel by pixel within the clip; a picture that is
// not turned goes through SDL's scaled copy, which scales a clipped picture from a rounded part
// of it.
bool drawsExactlyWhenCut(const DisplayObject& o, double scale) {
  switch (o.kind()) {
    case Kind::Rect:
    case Kind::RoundedRect:
    case Kind::Circle:
    case Kind::Line: return true;
    case Kind::Image:
    case Kind::Sprite:
    case Kind::Text: {
      // turned far enough that SDL cannot take its corners for an upright rectangle's
      constexpr double kTurnedPixels = 0.05;
      const Affine m = o.contentTransform();
      return std::max(std::fabs(m.b), std::fabs(m.c)) * std::max(o.width(), o.height()) * scale >= kTurnedPixels;
    }
    case Kind::Group:
    case Kind::Container:
      // a kept picture is copied at its own size, pixel for pixel; a masked group is drawn
      // strip by strip
      return static_cast<const Group&>(o).keptAsPicture;
  }
  return false;
}

}  // namespace

// Grows each box to take in whole every unit above the underlay that its edge cuts and that
// would not be drawn there exactly as when drawn whole. True when a box grew.
bool FrameCache::takeInCutUnits(Boxes& boxes, std::size_t kept, const ContentArea& c) const {
  const std::vector<ScreenDamage::Unit>& units = damage_.units();
  bool grewAny = false;
  for (SDL_Rect& box : boxes)
    for (bool grew = true; grew;) {
      grew = false;
      for (std::size_t i = kept; i < units.size(); ++i) {
        const SDL_Rect unit = pixelBox(units[i].box, c);
        SDL_Rect overlap;
        if (!SDL_IntersectRect(&unit, &box, &overlap) || SDL_RectEquals(&overlap, &unit)) continue;
        if (drawsExactlyWhenCut(*units[i].object, c.scale)) continue;
        SDL_UnionRect(&unit, &box, &box);
        grew = grewAny = true;
      }
    }
  return grewAny;
}

// The boxes to redraw for the last look's changes, none of them overlapping; none (the whole
// frame) when they cover most of the frame anyway.
std::optional<FrameCache::Boxes> FrameCache::redrawBoxes(const ContentArea& c, std::size_t kept) const {
  Boxes boxes;
  for (const Bounds& b : damage_.boxes()) {
    const SDL_Rect r = pixelBox(b, c);
    if (r.w > 0 && r.h > 0) boxes.push_back(r);
  }
  if (boxes.size() > kMostBoxes * kMostBoxes) joinAll(boxes);
  do {
    joinOverlapping(boxes);
    if (boxes.size() > kMostBoxes) joinAll(boxes);
  } while (takeInCutUnits(boxes, kept, c));
  double area = 0;
  for (const SDL_Rect& b : boxes) area += double(b.w) * b.h;
  if (area > 0.5 * w_ * h_) return std::nullopt;
  return boxes;
}

// How many units at the bottom of this frame the underlay holds; a unit in it that changed
// since it was drawn spoils it.
std::size_t FrameCache::validUnderlay() {
  const std::vector<ScreenDamage::Unit>& units = damage_.units();
  std::size_t same = 0;
  while (same < underlayUnits_.size() && same < units.size() && underlayUnits_[same].object == units[same].object &&
         underlayUnits_[same].state == units[same].state)
    ++same;
  if (same < underlayUnits_.size()) underlayUnits_.clear();
  return underlayUnits_.size();
}

// Units that stayed as they were since the last frame are likely to stay for the next ones:
// they join the underlay, drawn into it once.
std::size_t FrameCache::extendUnderlay(const Group& stage, const ContentArea& content, std::size_t kept) {
  const std::size_t still = damage_.stillUnits();
  if (!targets_ || still <= kept) return kept;
  if (!underlay_ && !(underlay_ = makeTarget())) return kept;
  // On a target that keeps its pixels and that the drawer draws on straight (a software
  // window: added and turned pictures are drawn there by the drawer itself, faster, and not
  // quite as SDL draws them into a texture), the underlay is drawn there and copied in, so that
  // it holds what drawing its units on the target leaves; the rest of the frame is then drawn
  // over all of the target, and only what changed is shown anew.
  SDL_Surface* surface = keepsPixels_ ? drawer_.ownSurface() : nullptr;
  SDL_SetRenderTarget(renderer_, surface ? nullptr : underlay_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (kept == 0) clearToBlack(SDL_Rect{0, 0, w_, h_});
  else if (surface) SDL_RenderCopy(renderer_, underlay_, nullptr, nullptr);
  drawer_.drawUnits(stage, content, std::nullopt, kept, still, &damage_.units());
  if (surface) {
    SDL_RenderFlush(renderer_);
    SDL_UpdateTexture(underlay_, nullptr, surface->pixels, surface->pitch);
    wholeFrame_ = true;
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  const std::vector<ScreenDamage::Unit>& units = damage_.units();
  for (std::size_t i = kept; i < still; ++i) underlayUnits_.push_back({units[i].object, units[i].state});
  return still;
}

// The pixels a frame drawn in `boxes` over the underlay of `kept` units touches: the underlay's
// copy and the units above it, each within the boxes.
double FrameCache::boxesCost(const Boxes& boxes, const ContentArea& c, std::size_t kept) const {
  const std::vector<ScreenDamage::Unit>& units = damage_.units();
  double cost = 0;
  for (const SDL_Rect& box : boxes) {
    cost += double(box.w) * box.h;
    for (std::size_t i = kept; i < units.size(); ++i) {
      const SDL_Rect unit = pixelBox(units[i].box, c);
      SDL_Rect part;
      if (SDL_IntersectRect(&unit, &box, &part)) cost += double(part.w) * part.h;
    }
  }
  return cost;
}

// Drawing the units from `kept` to `still` into the underlay costs them drawn whole, once; it
// saves, at each frame the change repeats, the difference between drawing the boxes over the
// smaller underlay and over the larger one. An underlay that would not repay itself within half
// a second of frames is not drawn: a dragged card over a few units, or the clock's box, draws
// them within its box at each frame for less than a whole table costs, and a frame costs at most
// a thirtieth of that more than it would over the larger underlay.
bool FrameCache::underlayRepays(const Boxes& overKept, const Boxes& overStill, const ContentArea& c, std::size_t kept,
                                std::size_t still) const {
  const std::vector<ScreenDamage::Unit>& units = damage_.units();
  double whole = 0;
  for (std::size_t i = kept; i < still; ++i) {
    const SDL_Rect unit = pixelBox(units[i].box, c);
    whole += double(unit.w) * unit.h;
  }
  const double saving = boxesCost(overKept, c, kept) - boxesCost(overStill, c, still);
  return saving * kFramesToRepayAnUnderlay >= whole;
}

FrameCache::Drawn FrameCache::update(const Group& stage, const ContentArea& content) {
  drawn_.clear();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w != w_ || h != h_) {
    releaseTextures();
    w_ = w, h_ = h;
    damage_.forget();
  }
  const std::optional<Bounds> changed = damage_.look(stage, contentSeed(content, w, h));
  if (!changed) return Drawn::Nothing;
  const SDL_Rect box = pixelBox(*changed, content);
  if (box.w == 0 || box.h == 0) return Drawn::Nothing;  // it changed off the screen
  // The units below the change join the underlay (drawn into it whole) when the frame would be
  // drawn whole anyway, or when the change came above the same units at the frame before too (a
  // drag, a fade, the clock) and the underlay repays itself (underlayRepays): a one-off change
  // low in the tree (a card put down) draws its boxes from the bottom instead, which costs far
  // less than drawing the underlay anew.
  const std::size_t still = damage_.stillUnits();
  std::size_t kept = validUnderlay();
  std::optional<Boxes> boxes = redrawBoxes(content, kept);
  const bool repeated = still == lastStill_;
  lastStill_ = still;
  std::optional<Boxes> overStill;
  if (boxes && repeated && still > kept && targets_) overStill = redrawBoxes(content, still);
  // an underlay made on the target: all of the target is drawn again, only the boxes shown anew
  std::optional<Boxes> shownBoxes;
  if (!boxes || (overStill && underlayRepays(*boxes, *overStill, content, kept, still))) {
    const std::size_t extended = extendUnderlay(stage, content, kept);
    if (extended != kept) boxes = redrawBoxes(content, kept = extended);
    if (wholeFrame_) shownBoxes = std::move(boxes), boxes.reset(), wholeFrame_ = false;
  }
  // A target that keeps no pixels draws a small change into the kept frame (made whole first
  // if it is not up to date), and a large one straight onto itself: copying the frame at
  // every present would cost a moving screen a whole-window quad a frame.
  SDL_Texture* into = nullptr;
  if (!keepsPixels_ && boxes) {
    if (!frame_ && targets_) frame_ = makeTarget();
    if (!frame_) boxes.reset();
    else if (!frameCurrent_) boxes.reset(), into = frame_;
    else into = frame_;
  }
  frameCurrent_ = into != nullptr;
  drawFrame(stage, content, into, boxes, kept);
  if (stopSignal()) {
    forget();  // neither the frame nor the underlay holds what the units say
    return Drawn::Stopped;
  }
  if (!boxes) boxes = std::move(shownBoxes);
  if (!boxes) return Drawn::Whole;
  drawn_ = std::move(*boxes);
  return Drawn::Box;
}

// Draws the frame (or its boxes) on `into` (null: the renderer's own target).
void FrameCache::drawFrame(const Group& stage, const ContentArea& content, SDL_Texture* into,
                           const std::optional<Boxes>& boxes, std::size_t kept) {
  SDL_SetRenderTarget(renderer_, into);
  if (!boxes) drawRegion(stage, content, std::nullopt, kept);
  else
    for (const SDL_Rect& box : *boxes) drawRegion(stage, content, box, kept);
  SDL_SetRenderTarget(renderer_, nullptr);
}

// The underlay's units copied, the rest drawn over them, within `region` when there is one.
void FrameCache::drawRegion(const Group& stage, const ContentArea& content, std::optional<SDL_Rect> region,
                            std::size_t kept) {
  SDL_RenderSetClipRect(renderer_, region ? &*region : nullptr);
  if (kept > 0) {
    SDL_RenderCopy(renderer_, underlay_, region ? &*region : nullptr, region ? &*region : nullptr);
  } else {
    clearToBlack(region ? *region : SDL_Rect{0, 0, w_, h_});
  }
  drawer_.drawUnits(stage, content, region, kept, SdlRenderer::kAllUnits, &damage_.units());
}

void FrameCache::present() {
  if (!frameCurrent_) return;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
}

}  // namespace eng
