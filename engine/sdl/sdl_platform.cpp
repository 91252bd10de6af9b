/*
 * Runs a Runtime on SDL, in a visible window or headless, and supplies it with text, image, audio
 * and native services. The constructor starts SDL and builds those services; attach() must come
 * before frames run or pictures are taken, because the runtime pointer starts null. In window mode
 * frame() feeds SDL events to the runtime, steps it, and redraws when treeSignature() changes or
 * forceRedraw_ is set. Headless advance() steps without drawing; a picture is made when
 * screenshot() or drawOffscreen() gets a target from ensureOffscreen(). The network hooks let
 * advance() and settle() hand over finished answers.
 */
#include "engine/sdl/sdl_platform.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace eng {

namespace {

// Folds bytes into a running 64-bit value by xor and multiply. Order matters, and overflow simply
// wraps because the type is unsigned.
struct Hasher {
  unsigned long long h = 1469598103934665603ull;
  void bytes(const void* p, std::size_t n) {
    auto* c = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
  }
  void num(double v) { bytes(&v, sizeof v); }
  void str(const std::string& s) { bytes(s.data(), s.size()); }
};

// Walks the tree depth first in drawing order, so swapping two differing siblings changes the
// input to the hash as moving one does.
void hashNode(const DisplayObject& o, Hasher& hs) {
  hs.num(static_cast<int>(o.kind()));
  hs.num(o.isVisible);
  // A hidden object adds only its kind and flag; changes inside a hidden group therefore cause no
  // redraw.
  if (!o.isVisible) return;
  for (double v : {o.x, o.y, o.xScale, o.yScale, o.rotation, o.alpha, o.anchorX, o.anchorY, o.hueAngle,
                   double(o.fill.r), double(o.fill.g), double(o.fill.b), double(o.fill.a), o.strokeWidth,
                   double(o.blend)})
    hs.num(v);
  if (o.isGroup()) {
    const auto& g = static_cast<const Group&>(o);
    // The child count marks where a group ends, so a child moving out to become the next sibling
    // gives different input.
    hs.num(static_cast<double>(g.numChildren()));
    for (const auto& c : g.children()) hashNode(*c, hs);
    return;
  }
  hs.num(o.width());
  hs.num(o.height());
  hs.str(o.dumpName());
}

// The platform names of SDL's display orientations (phones and tablets report them).
std::optional<DeviceOrientation> orientationFromSdl(int orientation) {
  // An empty result makes pumpEvents() skip the turn, so the runtime keeps the orientation it had.
  switch (orientation) {
    case SDL_ORIENTATION_PORTRAIT: return DeviceOrientation::Portrait;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return DeviceOrientation::PortraitUpsideDown;
    case SDL_ORIENTATION_LANDSCAPE: return DeviceOrientation::LandscapeRight;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return DeviceOrientation::LandscapeLeft;
    default: return std::nullopt;  // unknown: the device lies flat
  }
}

}  // namespace

unsigned long long treeSignature(const Group& root) {
  Hasher h;
  hashNode(root, h);
  return h.h;
}

// A failure is stored in error_ and ends construction early, leaving the later members null.
// Callers must check ok() before using the services or the window.
SdlPlatform::SdlPlatform(PlatformOptions options) : opt_(std::move(options)) {
  if (opt_.headless) {
    // no window, no sound card: the dummy drivers keep SDL's subsystems usable
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The final 0 means do not overwrite: a driver already chosen in the environment wins.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  // SIGTERM and SIGINT are the engine's own (stop_signal.h); SDL's handlers would turn them into
  // quit events that a headless run never reads
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Headless runs start without the video subsystem; ensureOffscreen() adds it if an OpenGL target
  // is requested.
  Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_TIMER | (opt_.headless ? 0 : SDL_INIT_VIDEO);
  if (SDL_Init(flags) != 0) {
    error_ = std::string("SDL could not start: ") + SDL_GetError();
    return;
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  TTF_Init();
  // Both modes need these services, so they are built before the headless return. The drawers keep
  // a reference to the text engine, which must outlive them.
  text_ = std::make_unique<SdlTextEngine>(opt_.assetRoot, opt_.fonts);
  images_ = std::make_unique<SdlImageInfo>(opt_.assetRoot);
  audio_ = std::make_unique<SdlAudio>(opt_.assetRoot, false);
  native_ = std::make_unique<SdlNative>(opt_.headless);
  if (opt_.headless) return;

  window_ = SDL_CreateWindow(opt_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt_.pixelWidth,
                             opt_.pixelHeight, SDL_WINDOW_RESIZABLE);
  if (!window_) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return;
  }
  windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Without an accelerated renderer the window still works through the software one, though
  // without the vsync request.
  if (!windowRenderer_) windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!windowRenderer_) {
    error_ = std::string("cannot draw into the window: ") + SDL_GetError();
    return;
  }
  windowDrawer_ = std::make_unique<SdlRenderer>(windowRenderer_, opt_.assetRoot, *text_);
}

// Tears down from user to used: drawers before their renderers, renderers before the surface or
// window they draw into, and fonts and audio before the libraries shut down.
SdlPlatform::~SdlPlatform() {
  windowDrawer_.reset();
  offscreenDrawer_.reset();
  if (offscreenRenderer_) SDL_DestroyRenderer(offscreenRenderer_);
  if (offscreenSurface_) SDL_FreeSurface(offscreenSurface_);
  if (offscreenWindow_) SDL_DestroyWindow(offscreenWindow_);
  if (windowRenderer_) SDL_DestroyRenderer(windowRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  audio_.reset();
  text_.reset();
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

Services SdlPlatform::services() { return {text_.get(), images_.get(), audio_.get(), native_.get()}; }

// Keeps only a pointer, so the runtime must outlive its use here. An offscreen drawer gets its
// image suffix later, in ensureOffscreen().
void SdlPlatform::attach(Runtime& runtime) {
  rt_ = &runtime;
  if (windowDrawer_) windowDrawer_->setImageSuffix(runtime.imageSuffix());
}

// Undoes the content-to-pixel mapping used for drawing. With scale 2 and origin -10, pixel 300
// becomes 300 / 2 - 10 = 140.
Point SdlPlatform::toContent(int px, int py) const {
  const ContentArea& c = rt_->content();
  return {px / c.scale + c.originX, py / c.scale + c.originY};
}

void SdlPlatform::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: rt_->requestQuit(); break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          // This flag ties press, motion and release into one touch: motion with no button held is
          // ignored, and an Ended is sent only after a Began.
          mouseDown_ = true;
          Point p = toContent(e.button.x, e.button.y);
          rt_->touch(Phase::Began, p.x, p.y);
        }
        break;
      case SDL_MOUSEMOTION:
        if (mouseDown_) {
          Point p = toContent(e.motion.x, e.motion.y);
          rt_->touch(Phase::Moved, p.x, p.y);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
          mouseDown_ = false;
          Point p = toContent(e.button.x, e.button.y);
          rt_->touch(Phase::Ended, p.x, p.y);
        }
        break;
      case SDL_KEYDOWN:
        // Key repeats are dropped, so holding the key down gives one "back".
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK ||
                              e.key.keysym.sym == SDLK_BACKSPACE))
          rt_->key("back");
        break;
      case SDL_DISPLAYEVENT:
        if (e.display.event == SDL_DISPLAYEVENT_ORIENTATION)
          if (auto o = orientationFromSdl(static_cast<int>(e.display.data1))) rt_->turn(*o);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          int w = 0, h = 0;
          SDL_GetRendererOutputSize(windowRenderer_, &w, &h);
          rt_->resize(w, h);
        }
        // Applies to all window events, not just size changes: the tree's signature cannot tell
        // that the window was uncovered or restored.
        forceRedraw_ = true;
        break;
      default: break;
    }
  }
}

// Input goes in before the step so that this frame already reacts to it, and the signature is
// taken after the step so that it describes what would be drawn now.
void SdlPlatform::frame(double dt) {
  pumpEvents();
  rt_->step(dt);
  if (native_) native_->showPending(window_);
  if (rt_->idleTimerDisabled()) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
  unsigned long long sig = treeSignature(rt_->stage());
  // forceRedraw_ starts true, so the first frame is drawn whatever its signature. Both fields are
  // updated only after presenting.
  if (forceRedraw_ || sig != lastSignature_) {
    windowDrawer_->draw(rt_->stage(), rt_->content());
    SDL_RenderPresent(windowRenderer_);
    lastSignature_ = sig;
    forceRedraw_ = false;
  }
}

void SdlPlatform::runWindow(const std::function<void()>& beforeFrame) {
  if (!window_ || !rt_) return;
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  while (!rt_->quitRequested()) {
    auto start = clock::now();
    double dt = std::chrono::duration<double, std::milli>(start - last).count();
    last = start;
    if (beforeFrame) beforeFrame();
    // A long stall, such as a dragged window, counts as at most 100 ms: after a 2000 ms pause the
    // app moves on by 100 ms instead of jumping.
    frame(std::min(dt, 100.0));
    // an unchanged screen is not redrawn, so pace the loop ourselves
    auto spent = clock::now() - start;
    // About 60 frames a second. A frame that took 5000 microseconds sleeps for the other 11667;
    // one that already waited for vsync may not sleep at all.
    auto budget = std::chrono::microseconds(16667);
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
  }
}

// Headless time is virtual: the frames run back to back with no sleeping. In window mode the same
// call takes about `ms` of real time.
void SdlPlatform::advance(double ms) {
  if (!rt_) return;
  if (opt_.headless) {
    // Part of a frame counts as a whole one, so 2.4 frames become 3. The small subtraction stops a
    // rounding error such as 3.0000000001 from adding a fourth.
    int frames = static_cast<int>(std::ceil(ms / Runtime::kFrameMs - 1e-9));
    for (int i = 0; i < frames && !rt_->quitRequested(); ++i) {
      // Answers are delivered before the step so that the step can act on them.
      if (deliver_) deliver_();
      rt_->step();
    }
    return;
  }
  using clock = std::chrono::steady_clock;
  auto end = clock::now() + std::chrono::microseconds(static_cast<long long>(ms * 1000));
  auto last = clock::now();
  while (clock::now() < end && !rt_->quitRequested()) {
    auto start = clock::now();
    double dt = std::chrono::duration<double, std::milli>(start - last).count();
    last = start;
    if (deliver_) deliver_();
    frame(std::min(dt, 100.0));
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
}

// Waits in real time in both modes and does not step the runtime. It gives up after `maxMs`, even
// if requests are still in flight.
void SdlPlatform::settle(double maxMs) {
  using clock = std::chrono::steady_clock;
  auto end = clock::now() + std::chrono::microseconds(static_cast<long long>(maxMs * 1000));
  while (inFlight_ && inFlight_() > 0 && clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (deliver_) deliver_();
  }
  // Catches answers that finished after the last delivery, including when the loop never ran
  // because the count was already zero.
  if (deliver_) deliver_();
}

// Reuses the target while kind and pixel size stay the same, and otherwise rebuilds it. False
// means no usable target exists.
bool SdlPlatform::ensureOffscreen(const std::string& kind) {
  int w = rt_->device().pixelWidth, h = rt_->device().pixelHeight;
  if (offscreenDrawer_ && offscreenKind_ == kind && offscreenW_ == w && offscreenH_ == h) return true;
  // Each pointer is nulled once freed, so a rebuild that fails halfway leaves nothing to free
  // twice, and the missing drawer makes the next call try again.
  offscreenDrawer_.reset();
  if (offscreenRenderer_) SDL_DestroyRenderer(offscreenRenderer_), offscreenRenderer_ = nullptr;
  if (offscreenSurface_) SDL_FreeSurface(offscreenSurface_), offscreenSurface_ = nullptr;
  if (offscreenWindow_) SDL_DestroyWindow(offscreenWindow_), offscreenWindow_ = nullptr;
  if (kind == "opengl") {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    offscreenWindow_ = SDL_CreateWindow("offscreen", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!offscreenWindow_) return false;
    // SDL reads this hint when a renderer is created, so it has to be set before the next call.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    offscreenRenderer_ = SDL_CreateRenderer(offscreenWindow_, -1, SDL_RENDERER_ACCELERATED);
  } else {
    offscreenSurface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!offscreenSurface_) return false;
    // This renderer writes straight into the surface, which is why screenshot() can save the
    // surface without reading pixels back. Any kind other than "opengl" ends up here.
    offscreenRenderer_ = SDL_CreateSoftwareRenderer(offscreenSurface_);
  }
  if (!offscreenRenderer_) return false;
  offscreenDrawer_ = std::make_unique<SdlRenderer>(offscreenRenderer_, opt_.assetRoot, *text_);
  offscreenDrawer_->setImageSuffix(rt_->imageSuffix());
  offscreenKind_ = kind;
  offscreenW_ = w;
  offscreenH_ = h;
  return true;
}

bool SdlPlatform::drawOffscreen(const std::string& renderer) {
  if (!rt_ || !ensureOffscreen(renderer)) return false;
  offscreenDrawer_->draw(rt_->stage(), rt_->content());
  // SDL queues draw commands; flushing carries them out, so a benchmark measures the drawing and
  // not just the queueing.
  SDL_RenderFlush(offscreenRenderer_);
  if (offscreenKind_ == "opengl") {
    // reading one pixel waits for the GPU to finish the frame
    Uint32 px;
    SDL_Rect r{0, 0, 1, 1};
    SDL_RenderReadPixels(offscreenRenderer_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
  }
  return true;
}

bool SdlPlatform::screenshot(const std::string& path, std::string* error) {
  if (!rt_) return false;
  SDL_Surface* shot = nullptr;
  if (opt_.headless) {
    // Asking for "software" replaces an OpenGL target left by drawOffscreen(), so
    // offscreenSurface_ is set once this succeeds.
    if (!ensureOffscreen("software")) {
      if (error) *error = SDL_GetError();
      return false;
    }
    offscreenDrawer_->draw(rt_->stage(), rt_->content());
    SDL_RenderFlush(offscreenRenderer_);
    shot = offscreenSurface_;
  } else {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(windowRenderer_, &w, &h);
    // The frame is drawn but not presented, because the pixels must be read before presenting
    // makes the back buffer's contents undefined.
    windowDrawer_->draw(rt_->stage(), rt_->content());
    shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot) SDL_RenderReadPixels(windowRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
    // The back buffer was drawn outside frame(), so the next frame draws and presents again even
    // if the tree is unchanged.
    forceRedraw_ = true;
  }
  bool saved = shot && IMG_SavePNG(shot, path.c_str()) == 0;
  if (!saved && error) *error = SDL_GetError();
  // The window copy belongs to this call, while the offscreen surface stays with the platform for
  // the next shot.
  if (shot && shot != offscreenSurface_) SDL_FreeSurface(shot);
  return saved;
}

}  // namespace eng
