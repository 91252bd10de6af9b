/*
 * Starts an SDL session first, then hands its ownership to the backend it makes, headless or
 * windowed.
 */
#include "engine/sdl/platform_factory.h"

#include "engine/sdl/headless_platform.h"
#include "engine/sdl/sdl_session.h"
#include "engine/sdl/window_platform.h"

namespace eng {

plenwick::Result<std::unique_ptr<Platform>> makePlatform(const PlatformOptions& options) {
  using Made = plenwick::Result<std::unique_ptr<Platform>>;
  plenwick::Result<std::unique_ptr<SdlSession>> session =
      SdlSession::start(options.assetRoot, options.fonts, options.headless);
  // Both backends take over the session's value, so a failed start has to end here with its error.
  if (!session.ok()) return Made::failure(session.error());
  if (options.headless) return Made::success(std::make_unique<HeadlessPlatform>(std::move(session).value(), options));
  return WindowPlatform::open(std::move(session).value(), options);
}

}  // namespace eng
