#pragma once
// The headless backend: no window and no sound card; frames pass only when the automation lets
// time pass, each a whole frame of the virtual clock; screenshots are drawn offscreen.
#include <memory>

#include "engine/core/platform.h"
#include "engine/sdl/offscreen_target.h"
#include "engine/sdl/platform_factory.h"
#include "engine/sdl/sdl_session.h"

namespace eng {

class HeadlessPlatform : public Platform {
 public:
  // SDL started (the session) for the backend's options.
  HeadlessPlatform(std::unique_ptr<SdlSession> session, const PlatformOptions& options);

  Services services() override { return session_->services(); }
  void attach(Runtime& runtime) override { rt_ = &runtime; }
  void run(const std::function<void()>&) override {}
  bool drawOffscreen(const std::string& renderer) override;
  void advance(double ms) override;
  plenwick::Result<void> screenshot(const std::string& path) override;

 private:
  std::unique_ptr<SdlSession> session_;
  OffscreenTarget offscreen_;
  Runtime* rt_ = nullptr;
  long long frames_ = 0;  // frames of the virtual clock so far
};

}  // namespace eng
