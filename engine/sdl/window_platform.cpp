#include "engine/sdl/window_platform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <thread>

#include <SDL_image.h>

#include "engine/core/frame_clock.h"
#include "engine/sdl/png_file.h"
#include "engine/sdl/renderer_choice.h"
#include "engine/sdl/sdl_event_words.h"
#include "engine/sdl/window_placement.h"
#include "engine/sdl/save_picture.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/core/automation.h"
#include "engine/sdl/web_page.h"
#endif

namespace eng {

namespace {

// The desktop's usable area (without panels and docks); the whole first display when the
// system does not say.
WindowRect usableArea() {
  SDL_Rect r{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &r) != 0 || r.w <= 0 || r.h <= 0) SDL_GetDisplayBounds(0, &r);
  return {r.x, r.y, r.w, r.h};
}

// In a web page the canvas follows the page's size (set by its style), in device pixels.
#ifdef __EMSCRIPTEN__
constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#else
constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE;
#endif

enum class Opening { asked, remembered, fitted };

// Where the window opens: at the asked size (centred), at the place the last run ended, or at
// the asked size fitted to the desktop (fitted again once the window manager's frame is known).
WindowRect openingPlace(const PlatformOptions& options, Opening* how) {
  *how = Opening::asked;
  WindowRect asked{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                   options.pixelWidth, options.pixelHeight};
  if (!options.fitDesktop) return asked;
  const WindowRect usable = usableArea();
  if (usable.width <= 0 || usable.height <= 0) return asked;
  *how = Opening::remembered;
  if (!options.placeFile.empty())
    if (std::optional<WindowRect> kept = rememberedWindow(options.placeFile, usable)) return *kept;
  *how = Opening::fitted;
  return fittedWindow(options.pixelWidth, options.pixelHeight, usable);
}

void setWindowIcon(SDL_Window* window, const std::string& assetRoot, const std::string& iconFile) {
  if (iconFile.empty()) return;
  if (SDL_Surface* icon = IMG_Load((assetRoot + "/" + iconFile).c_str())) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
}

}  // namespace

plenwick::Result<std::unique_ptr<Platform>> WindowPlatform::open(std::unique_ptr<SdlSession> session,
                                                                 const PlatformOptions& options) {
  std::unique_ptr<WindowPlatform> platform(new WindowPlatform(std::move(session), options));
  if (plenwick::Result<void> made = platform->makeWindow(options); !made.ok())
    return plenwick::Result<std::unique_ptr<Platform>>::failure(made.error());
  return plenwick::Result<std::unique_ptr<Platform>>::success(std::move(platform));
}

WindowPlatform::WindowPlatform(std::unique_ptr<SdlSession> session, const PlatformOptions& options)
    : session_(std::move(session)), placeFile_(options.placeFile) {}

plenwick::Result<void> WindowPlatform::makeWindow(const PlatformOptions& options) {
  Opening how = Opening::asked;
  const WindowRect place = openingPlace(options, &how);
  window_ = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height, kWindowFlags);
  if (!window_) return plenwick::Result<void>::failure(std::string("cannot open a window: ") + SDL_GetError());
  if (how == Opening::fitted)
    frameFit_ = FrameFit{options.pixelWidth, options.pixelHeight, usableArea(), Clock::now() + kFrameWait};
  setWindowIcon(window_, options.assetRoot, options.iconFile);
  renderer_ = createRenderer(window_, options.renderer.empty() ? hostRenderer() : options.renderer);
  if (!renderer_) return plenwick::Result<void>::failure(std::string("cannot draw into the window: ") + SDL_GetError());
  drawer_ = std::make_unique<SdlRenderer>(renderer_, options.assetRoot, session_->text());
  drawer_->setPictureDecoder(session_->pictures());
  presenter_ = std::make_unique<WindowPresenter>(window_, renderer_, *drawer_);
  return plenwick::Result<void>::success();
}

WindowPlatform::~WindowPlatform() {
  if (window_ && !placeFile_.empty() && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) {
    WindowRect r;
    SDL_GetWindowPosition(window_, &r.x, &r.y);
    SDL_GetWindowSize(window_, &r.width, &r.height);
    // a window manager's frame shifts where a window asked for at (x, y) lands by its borders
    // once more than the position read back shows: without this the window creeps down a title
    // bar at every run
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) r.x -= left, r.y -= top;
    rememberWindow(placeFile_, r);
  }
  presenter_.reset();
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void WindowPlatform::attach(Runtime& runtime) {
  rt_ = &runtime;
  // the window may have opened at another size than the one asked for: the app draws for its own
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
#ifdef __EMSCRIPTEN__
  runtime.device().safeArea = web::safeAreaPixels();
  web::watchPage({.hidden = [this] { toBackground(); },
                  .back = [this] { rt_->key(Key::back()); },
                  .arrived = [this](const std::string& path) {
                    session_->awaited().arrived(path);
                    forceRedraw_ = true;
                  },
                  .touched = [this] { session_->audio().openOnThisThread(); }});
#endif
  if (w != runtime.device().pixelWidth || h != runtime.device().pixelHeight) runtime.resize(w, h);
  drawer_->setImageSuffix(runtime.imageSuffix());
#ifdef __EMSCRIPTEN__
  // the first screen is drawn while the page fetches the asset packages of this screen's
  // pictures; each one that arrives has the screen drawn again, now with its pictures
  session_->awaited().expect(web::fetchAssetsFor(runtime.imageSuffix()));
#endif
}

#ifdef __EMSCRIPTEN__
// The page's script is this backend's standard input: a command is answered at once, between frames.
void WindowPlatform::acceptCommands(Automation& automation) {
  auto answers = std::make_shared<std::ostringstream>();
  auto loop = std::make_shared<ControlLoop>(automation, *answers);
  web::acceptCommands([answers, loop](const std::string& line) {
    answers->str("");
    loop->answer(line);
    std::string text = answers->str();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  });
}
#endif

// The app writes what waits (a save after a move); in a web page the documents folder then goes
// through to the browser's storage at once, for the page may be closing.
void WindowPlatform::toBackground() {
  rt_->announceBackground();
#ifdef __EMSCRIPTEN__
  web::persistDocuments();
#endif
}

Point WindowPlatform::toContent(double px, double py) const {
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
  if (sym == SDLK_F11) {
    if (!key.repeat) toggleFullScreen();
    return;
  }
  if (std::optional<Key> k = listenedKey(key.keysym, keyboard.hasFocus())) rt_->key(*k, key.repeat != 0);
}

// The window manager frames the window a moment after it opens. Once the frame is known, the
// fitted place is worked out again with it, so that the whole frame lies inside the desktop's
// usable area; without a frame by the deadline (no window manager) the place stays. An X11
// window manager takes a move as the frame's place (the window's gravity is north-west), so
// the move names the frame's corner there.
void WindowPlatform::fitToFrame() {
  FrameBorders b;
  const bool known = SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) == 0 &&
                     (b.top > 0 || b.left > 0 || b.bottom > 0 || b.right > 0);
  if (!known) {
    if (Clock::now() > frameFit_->deadline) frameFit_.reset();
    return;
  }
  const WindowRect r = fittedWindow(frameFit_->wantedWidth, frameFit_->wantedHeight, frameFit_->usable, b);
  frameFit_.reset();
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool movesFrame = driver && std::string(driver) == "x11";
  SDL_SetWindowSize(window_, r.width, r.height);
  SDL_SetWindowPosition(window_, movesFrame ? r.x - b.left : r.x, movesFrame ? r.y - b.top : r.y);
}

void WindowPlatform::toggleFullScreen() {
#ifdef __EMSCRIPTEN__
  web::toggleFullScreen();  // the page's, which the browser grants only on a key or a touch
  return;
#endif
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  forceRedraw_ = true;
}

// Events come in window units, which are the screen's pixels unless the screen has more than
// one pixel to a unit (a phone's browser, a high-density desktop).
void WindowPlatform::touchAt(Phase phase, int x, int y) {
  int windowW = 0, windowH = 0, pixelW = 0, pixelH = 0;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  SDL_GetRendererOutputSize(renderer_, &pixelW, &pixelH);
  const double sx = windowW > 0 ? double(pixelW) / windowW : 1, sy = windowH > 0 ? double(pixelH) / windowH : 1;
  const Point p = toContent(x * sx, y * sy);
  rt_->touch(phase, p.x, p.y);
}

// Returns true when an event reached the app (a press, a key, typing, a window change): the
// screen is then drawn. A bare mouse move, and any button but the left, reach nothing.
bool WindowPlatform::pumpEvents() {
  // the system's text input (and an on-screen keyboard where there is one) only while a field is focused
  const bool typing = rt_->keyboard().hasFocus();
  if (typing != SDL_IsTextInputActive()) typing ? SDL_StartTextInput() : SDL_StopTextInput();
  bool reached = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    bool reaches = true;
    switch (e.type) {
      case SDL_QUIT: rt_->requestQuit(); break;
      case SDL_APP_WILLENTERBACKGROUND: toBackground(); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const auto b = e.button.button == SDL_BUTTON_LEFT ? MouseFinger::Button::Left : MouseFinger::Button::Other;
        const auto phase = e.type == SDL_MOUSEBUTTONDOWN ? finger_.press(b) : finger_.release(b);
        if (phase) touchAt(*phase, e.button.x, e.button.y);
        reaches = phase.has_value();
        break;
      }
      case SDL_MOUSEMOTION:
        if (const auto phase = finger_.move()) touchAt(*phase, e.motion.x, e.motion.y);
        else reaches = false;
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
#ifdef __EMSCRIPTEN__
          rt_->device().safeArea = web::safeAreaPixels();  // a turned phone has its notch on another side
#endif
          rt_->resize(w, h);
        }
        forceRedraw_ = true;
        break;
      default: reaches = false; break;
    }
    reached = reached || reaches;
  }
  return reached;
}

// A frame may have changed the screen when input reached the app, a tween ran, a listener
// asked for the frame, a timer fired or answers came; the frame cache then draws only what did
// change (nothing, a box, or what lies above the units that stayed still). A wake-up that found
// nothing to do draws nothing.
void WindowPlatform::frame(double dtMs, bool polled) {
  const bool reached = pumpEvents();
  inputReached_ = reached;
  if (frameFit_) fitToFrame();
  drawer_->uploadReadyPictures();  // read ahead by now: uploaded while nothing waits for them
  rt_->runFrame(rt_->now() + dtMs);
  if (rt_->idleTimerDisabled()) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
  if (!forceRedraw_ && !reached && !rt_->lastFrameAnimated() && !rt_->lastFrameFiredTimers() && !polled) return;
  if (forceRedraw_) presenter_->frames().forget();
  forceRedraw_ = false;
  if (rt_->scenes().currentName() != drawnScene_) {
    if (!drawnScene_.empty()) drawer_->sceneEnded();
    drawnScene_ = rt_->scenes().currentName();
  }
  const FrameCache::Drawn drawn = presenter_->frames().update(rt_->stage(), rt_->content());
  if (drawn == FrameCache::Drawn::Nothing || drawn == FrameCache::Drawn::Stopped) return;
  if (!presenter_->present()) forceRedraw_ = true;
}

// Sleeps until the next frame is needed: at the frame rate while something moves (or was just
// drawn, so a fast mouse cannot draw faster than that), else until input arrives or the next
// timer is due. Answers still in flight, or commands on standard input, are polled at the frame
// rate; a still screen wakes now and then all the same, to notice a stop signal.
void WindowPlatform::waitForWork(Clock::time_point frameStart, bool polling, std::optional<Clock::time_point> end) {
  using Ms = std::chrono::duration<double, std::milli>;
  const Ms budget(kFrameMs);
  const bool moving = rt_->framesWanted() || forceRedraw_;
  // frames keep a steady beat: a wake-up that came late shortens the next wait, so the frames
  // come 60 a second and not a little fewer; a frame later than a whole beat starts it anew
  const auto beat = std::chrono::duration_cast<Clock::duration>(budget);
  beat_ = frameStart < beat_ + beat ? beat_ + beat : frameStart + beat;
  if (Clock::now() < beat_) std::this_thread::sleep_until(beat_);
  if (moving || polling) return;
  double waitMs = kStillWakeMs;
  if (std::optional<double> due = rt_->nextTimerDue()) waitMs = std::min(waitMs, *due - rt_->now());
  if (end) waitMs = std::min(waitMs, Ms(*end - Clock::now()).count());
  if (waitMs > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(waitMs)));
}

// One turn of the loop; returns whether answers were polled.
bool WindowPlatform::loopOnce(const std::function<void()>& beforeFrame) {
  const auto start = Clock::now();
  const double dt = std::chrono::duration<double, std::milli>(start - lastFrame_).count();
  lastFrame_ = start;
  const bool polled = networkInFlight() > 0;
  deliverNetworkAnswers();
  if (beforeFrame) beforeFrame();
  // after a still spell nothing was moving, so the app clock catches up with the real one at
  // once and the timer the loop slept for is due; a stall in mid-motion is cut to one long frame
  frame(moving_ ? std::min(dt, kLongestFrameMs) : dt, polled);
  moving_ = rt_->framesWanted();
  return polled;
}

void WindowPlatform::runFrames(std::optional<Clock::time_point> end, const std::function<void()>& beforeFrame) {
  lastFrame_ = Clock::now();
  moving_ = true;
  while (!rt_->quitRequested() && (!end || Clock::now() < *end)) {
    auto start = Clock::now();
    const bool polled = loopOnce(beforeFrame);
    waitForWork(start, polled || beforeFrame != nullptr, end);
  }
}

void WindowPlatform::run(const std::function<void()>& beforeFrame) {
  if (!rt_) return;
#ifdef __EMSCRIPTEN__
  // The browser calls each frame and sleeps between them itself; the app lives on after main
  // returns to the page. A frame whose work touched the documents folder writes it through.
  runLoop_ = beforeFrame;
  lastFrame_ = Clock::now();
  emscripten_set_main_loop_arg(
      [](void* self) {
        auto* p = static_cast<WindowPlatform*>(self);
        p->loopOnce(p->runLoop_);
        if (p->rt_->lastFrameFiredTimers() || p->inputReached_) web::persistDocuments();
      },
      this, 0, true);
#else
  runFrames(std::nullopt, beforeFrame);
#endif
}

void WindowPlatform::advance(double ms) {
  if (!rt_) return;
  runFrames(Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms)), {});
}

plenwick::Result<void> WindowPlatform::screenshot(const std::string& path) {
  if (!rt_) return plenwick::Result<void>::failure("nothing is shown yet");
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  drawer_->draw(rt_->stage(), rt_->content());
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (shot) SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
  forceRedraw_ = true;
  plenwick::Result<void> saved = savePicture(shot, path);  // no surface: SDL's reason
  if (shot) SDL_FreeSurface(shot);
  return saved;
}

}  // namespace eng
