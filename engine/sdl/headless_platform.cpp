/*
 * Runs the program on a virtual clock: advance() turns milliseconds into whole frames, hands over
 * network answers before each one and stops early on a quit request. Until a runtime is attached,
 * advancing does nothing and drawing reports failure.
 */
#include "engine/sdl/headless_platform.h"

#include "engine/core/frame_clock.h"

namespace eng {

HeadlessPlatform::HeadlessPlatform(const PlatformOptions& options)
    : session_(options.assetRoot, options.fonts, true), offscreen_(options.assetRoot, session_.text(), session_.pictures()) {}

void HeadlessPlatform::advance(double ms) {
  if (!rt_) return;
  for (long long i = framesCovering(ms); i > 0 && !rt_->quitRequested(); --i) {
    deliverNetworkAnswers();
    rt_->runFrame(virtualFrameTime(++frames_));
  }
}

bool HeadlessPlatform::drawOffscreen(const std::string& renderer) {
  return rt_ && offscreen_.draw(*rt_, renderer);
}

bool HeadlessPlatform::screenshot(const std::string& path, std::string* error) {
  return rt_ && offscreen_.screenshot(*rt_, path, error);
}

}  // namespace eng
