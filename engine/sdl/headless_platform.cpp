/*
 * Runs the runtime on a virtual clock and hands drawing to an offscreen target; until a runtime is
 * attached, time stands still and drawing fails.
 */
#include "engine/sdl/headless_platform.h"

#include "engine/core/frame_clock.h"

namespace eng {

// offscreen_ reads session_, as the parameter is already moved from, so session_ must stay
// declared first.
HeadlessPlatform::HeadlessPlatform(std::unique_ptr<SdlSession> session, const PlatformOptions& options)
    : session_(std::move(session)), offscreen_(options.assetRoot, session_->text(), session_->pictures()) {}

void HeadlessPlatform::advance(double ms) {
  if (!rt_) return;
  // A quit request drops the frames still due.
  for (long long i = framesCovering(ms); i > 0 && !rt_->quitRequested(); --i) {
    deliverNetworkAnswers();
    rt_->runFrame(virtualFrameTime(++frames_));
  }
}

bool HeadlessPlatform::drawOffscreen(const std::string& renderer) {
  return rt_ && offscreen_.draw(*rt_, renderer);
}

plenwick::Result<void> HeadlessPlatform::screenshot(const std::string& path) {
  if (!rt_) return plenwick::Result<void>::failure("nothing is shown yet");
  return offscreen_.screenshot(*rt_, path);
}

}  // namespace eng
