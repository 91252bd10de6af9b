#pragma once
// The window backend: SDL's events become touches, keys, resizes and turns; frames run on the
// real clock, only when something is due; an unchanged screen is not drawn again.
#include <SDL.h>

#include <chrono>
#include <memory>
#include <optional>

#include "engine/core/platform.h"
#include "engine/sdl/mouse_finger.h"
#include "engine/sdl/platform_factory.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_session.h"
#include "engine/sdl/window_placement.h"
#include "engine/sdl/window_presenter.h"

namespace eng {

class WindowPlatform : public Platform {
 public:
  // Opens the window over a started SDL, or says why it cannot.
  static plenwick::Result<std::unique_ptr<Platform>> open(std::unique_ptr<SdlSession> session,
                                                          const PlatformOptions& options);
  ~WindowPlatform() override;

  Services services() override { return session_->services(); }
  void attach(Runtime& runtime) override;
  void run(const std::function<void()>& beforeFrame) override;
  // Real time passes, frame by frame, with the window live.
  void advance(double ms) override;
  plenwick::Result<void> screenshot(const std::string& path) override;
#ifdef __EMSCRIPTEN__
  void acceptCommands(Automation& automation) override;
#endif

 private:
  using Clock = std::chrono::steady_clock;
  WindowPlatform(std::unique_ptr<SdlSession> session, const PlatformOptions& options);
  // The window, its renderer and what draws into it; the destructor lets go of what was made.
  plenwick::Result<void> makeWindow(const PlatformOptions& options);
  // A still screen still wakes this often (ms), to notice a stop signal (SDL's wait for events
  // goes on through a signal); a wake-up more often would be most of a resting screen's cost.
  static constexpr double kStillWakeMs = 1000;
  // Runs real-time frames until `end` (or for good) while the app has not quit.
  void runFrames(std::optional<Clock::time_point> end, const std::function<void()>& beforeFrame);
  bool loopOnce(const std::function<void()>& beforeFrame);
  void toBackground();
  // `polled`: answers or background jobs were awaited, so their listeners may have changed the screen.
  void frame(double dtMs, bool polled);
  void waitForWork(Clock::time_point frameStart, bool polling, std::optional<Clock::time_point> end);
  bool pumpEvents();
  void toggleFullScreen();
  void fitToFrame();
  void onKeyDown(const SDL_KeyboardEvent& key);
  Point toContent(double px, double py) const;
  void touchAt(Phase phase, int px, int py);

  std::unique_ptr<SdlSession> session_;
  Runtime* rt_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> drawer_;
  std::unique_ptr<WindowPresenter> presenter_;  // draws only what changed and shows it
  bool forceRedraw_ = true;
  MouseFinger finger_;
  std::string placeFile_;
  std::string drawnScene_;  // the scene showing at the last drawn frame
  Clock::time_point lastFrame_;
  Clock::time_point beat_;  // when the frame being drawn was due, while frames follow each other
  bool moving_ = true;         // the last frame moved something
  bool inputReached_ = false;  // the last frame's events reached the app
  std::function<void()> runLoop_;  // what runs before each frame of the browser's loop
  // The fitted opening place waits for the window manager's frame, until the deadline.
  static constexpr std::chrono::seconds kFrameWait{3};
  struct FrameFit {
    int wantedWidth, wantedHeight;
    WindowRect usable;
    Clock::time_point deadline;
  };
  std::optional<FrameFit> frameFit_;
};

}  // namespace eng
