#pragma once
// The window backend: SDL's events become touches, keys, resizes and turns; frames run on the
// real clock; an unchanged screen is not drawn again.
#include <SDL.h>

#include <memory>

#include "engine/core/platform.h"
#include "engine/sdl/platform_factory.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_session.h"

namespace eng {

class WindowPlatform : public Platform {
 public:
  explicit WindowPlatform(const PlatformOptions& options);
  ~WindowPlatform() override;
  const std::string& error() const { return error_; }

  Services services() override { return session_.services(); }
  void attach(Runtime& runtime) override;
  void run(const std::function<void()>& beforeFrame) override;
  // Real time passes, frame by frame, with the window live.
  void advance(double ms) override;
  bool screenshot(const std::string& path, std::string* error) override;

 private:
  // Runs real-time frames while `more` says so and the app has not quit.
  void runFrames(const std::function<bool()>& more, const std::function<void()>& beforeFrame);
  void frame(double dtMs);
  void pumpEvents();
  void onKeyDown(const SDL_KeyboardEvent& key);
  Point toContent(int px, int py) const;

  SdlSession session_;
  std::string error_;
  Runtime* rt_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> drawer_;
  unsigned long long lastSignature_ = 0;
  bool forceRedraw_ = true;
  bool mouseDown_ = false;
};

// A cheap fingerprint of everything that shows on screen, to skip drawing an unchanged frame.
unsigned long long treeSignature(const Group& root);

}  // namespace eng
