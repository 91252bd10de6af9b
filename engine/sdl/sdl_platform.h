#pragma once
// The two ways the app runs on SDL: in a window on the real clock, or headless on a virtual
// clock with offscreen drawing. Both hand the same services to the runtime.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/automation.h"
#include "engine/core/runtime.h"
#include "engine/core/font_table.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_services.h"
#include "engine/sdl/sdl_text_engine.h"

namespace eng {

struct PlatformOptions {
  bool headless = false;
  std::string assetRoot;
  FontTable fonts;
  int pixelWidth = 768, pixelHeight = 1024;
  std::string title = "Plenwick";
  // "software" or "opengl" for offscreen drawing; screenshots stay on software so they repeat exactly.
  std::string offscreenRenderer = "software";
};

class SdlPlatform : public AutomationHost {
 public:
  explicit SdlPlatform(PlatformOptions options);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  Services services();
  SdlTextEngine& textEngine() { return *text_; }
  void attach(Runtime& runtime);

  // Window mode: runs frames on the real clock until the app quits. `beforeFrame` runs first in each.
  void runWindow(const std::function<void()>& beforeFrame = {});
  // Draws the tree into an offscreen target of the screen's pixel size and saves it as PNG.
  bool screenshot(const std::string& path, std::string* error) override;
  void advance(double ms) override;
  void settle(double maxMs) override;
  // How many network requests are in flight, and how to deliver their finished answers.
  void setNetworkHooks(std::function<int()> inFlight, std::function<void()> deliver) {
    inFlight_ = std::move(inFlight);
    deliver_ = std::move(deliver);
  }

  // Draws one frame offscreen without saving it (benchmarks); returns false without a target.
  bool drawOffscreen(const std::string& renderer);

 private:
  void pumpEvents();
  void frame(double dt);
  Point toContent(int px, int py) const;
  bool ensureOffscreen(const std::string& kind);

  PlatformOptions opt_;
  std::string error_;
  Runtime* rt_ = nullptr;
  std::unique_ptr<SdlTextEngine> text_;
  std::unique_ptr<SdlImageInfo> images_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<SdlNative> native_;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* windowRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> windowDrawer_;
  unsigned long long lastSignature_ = 0;
  bool forceRedraw_ = true;
  bool mouseDown_ = false;

  // offscreen target for headless screenshots and benchmarks
  std::string offscreenKind_;
  SDL_Surface* offscreenSurface_ = nullptr;
  SDL_Window* offscreenWindow_ = nullptr;
  SDL_Renderer* offscreenRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> offscreenDrawer_;
  int offscreenW_ = 0, offscreenH_ = 0;

  std::function<int()> inFlight_;
  std::function<void()> deliver_;
};

// A cheap fingerprint of everything that shows on screen, to skip drawing an unchanged frame.
unsigned long long treeSignature(const Group& root);

}  // namespace eng
