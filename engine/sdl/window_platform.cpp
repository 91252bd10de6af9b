#include "engine/sdl/window_platform.h"

#include <chrono>
#include <thread>

#include <SDL_image.h>

#include "engine/core/frame_clock.h"

namespace eng {

namespace {

struct Hasher {
  unsigned long long h = 1469598103934665603ull;
  void bytes(const void* p, std::size_t n) {
    auto* c = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
  }
  void num(double v) { bytes(&v, sizeof v); }
  void str(const std::string& s) { bytes(s.data(), s.size()); }
};

void hashNode(const DisplayObject& o, Hasher& hs) {
  hs.num(static_cast<int>(o.kind()));
  hs.num(o.isVisible);
  if (!o.isVisible) return;
  for (double v : {o.x, o.y, o.xScale, o.yScale, o.rotation, o.alpha, o.anchorX, o.anchorY, o.hueAngle,
                   double(o.fill.r), double(o.fill.g), double(o.fill.b), double(o.fill.a), o.strokeWidth,
                   double(o.blend)})
    hs.num(v);
  if (o.isGroup()) {
    const auto& g = static_cast<const Group&>(o);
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

WindowPlatform::WindowPlatform(const PlatformOptions& options) : session_(options.assetRoot, options.fonts, false) {
  if (!session_.error().empty()) {
    error_ = session_.error();
    return;
  }
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.pixelWidth, options.pixelHeight, SDL_WINDOW_RESIZABLE);
  if (!window_) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error_ = std::string("cannot draw into the window: ") + SDL_GetError();
    return;
  }
  drawer_ = std::make_unique<SdlRenderer>(renderer_, options.assetRoot, session_.text());
}

WindowPlatform::~WindowPlatform() {
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void WindowPlatform::attach(Runtime& runtime) {
  rt_ = &runtime;
  drawer_->setImageSuffix(runtime.imageSuffix());
}

Point WindowPlatform::toContent(int px, int py) const {
  const ContentArea& c = rt_->content();
  return {px / c.scale + c.originX, py / c.scale + c.originY};
}

// With a focused text field, Backspace and Enter edit it; otherwise Backspace, like Escape and
// the Android back key, is the back key.
void WindowPlatform::onKeyDown(const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  Keyboard& keyboard = rt_->keyboard();
  if (sym == SDLK_BACKSPACE && keyboard.eraseLast()) return;
  if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && keyboard.submit()) return;
  if (key.repeat) return;
  if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK || sym == SDLK_BACKSPACE) rt_->key("back");
  // a letter without a modifier is a shortcut of the screen showing, unless a field takes typing
  else if (sym >= SDLK_a && sym <= SDLK_z && !keyboard.hasFocus() && (key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0)
    rt_->key(std::string(1, static_cast<char>(sym)));
}

void WindowPlatform::pumpEvents() {
  // the system's text input (and an on-screen keyboard where there is one) only while a field is focused
  const bool typing = rt_->keyboard().hasFocus();
  if (typing != SDL_IsTextInputActive()) typing ? SDL_StartTextInput() : SDL_StopTextInput();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: rt_->requestQuit(); break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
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
      case SDL_TEXTINPUT: rt_->keyboard().typeText(e.text.text); break;
      case SDL_KEYDOWN: onKeyDown(e.key); break;
      case SDL_DISPLAYEVENT:
        if (e.display.event == SDL_DISPLAYEVENT_ORIENTATION)
          if (auto o = orientationFromSdl(static_cast<int>(e.display.data1))) rt_->turn(*o);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          int w = 0, h = 0;
          SDL_GetRendererOutputSize(renderer_, &w, &h);
          rt_->resize(w, h);
        }
        forceRedraw_ = true;
        break;
      default: break;
    }
  }
}

void WindowPlatform::frame(double dtMs) {
  pumpEvents();
  rt_->runFrame(rt_->now() + dtMs);
  session_.native().showPending(window_);
  if (rt_->idleTimerDisabled()) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
  unsigned long long sig = treeSignature(rt_->stage());
  if (forceRedraw_ || sig != lastSignature_) {
    drawer_->draw(rt_->stage(), rt_->content());
    SDL_RenderPresent(renderer_);
    lastSignature_ = sig;
    forceRedraw_ = false;
  }
}

void WindowPlatform::runFrames(const std::function<bool()>& more, const std::function<void()>& beforeFrame) {
  using clock = std::chrono::steady_clock;
  const auto budget = std::chrono::duration<double, std::milli>(kFrameMs);
  auto last = clock::now();
  while (more() && !rt_->quitRequested()) {
    auto start = clock::now();
    double dt = std::chrono::duration<double, std::milli>(start - last).count();
    last = start;
    deliverNetworkAnswers();
    if (beforeFrame) beforeFrame();
    frame(std::min(dt, kLongestFrameMs));
    // an unchanged screen is not presented, so vsync does not pace the loop: pace it here
    auto spent = clock::now() - start;
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
  }
}

void WindowPlatform::run(const std::function<void()>& beforeFrame) {
  if (!rt_) return;
  runFrames([] { return true; }, beforeFrame);
}

void WindowPlatform::advance(double ms) {
  if (!rt_) return;
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
  runFrames([end] { return std::chrono::steady_clock::now() < end; }, {});
}

bool WindowPlatform::screenshot(const std::string& path, std::string* error) {
  if (!rt_) return false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  drawer_->draw(rt_->stage(), rt_->content());
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (shot) SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
  forceRedraw_ = true;
  bool saved = shot && IMG_SavePNG(shot, path.c_str()) == 0;
  if (!saved && error) *error = SDL_GetError();
  if (shot) SDL_FreeSurface(shot);
  return saved;
}

}  // namespace eng
