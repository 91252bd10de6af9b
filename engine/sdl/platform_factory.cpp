/*
 * Chooses the headless or the window backend from the options and hands it over only if it
 * started.
 */
#include "engine/sdl/platform_factory.h"

#include "engine/sdl/headless_platform.h"
#include "engine/sdl/window_platform.h"

namespace eng {

namespace {
// A backend reports failure through its error text, copied out before the backend is destroyed on
// return.
template <class Backend>
std::unique_ptr<Platform> started(std::unique_ptr<Backend> backend, std::string* error) {
  if (backend->error().empty()) return backend;
  if (error) *error = backend->error();
  return nullptr;
}
}  // namespace

std::unique_ptr<Platform> makePlatform(const PlatformOptions& options, std::string* error) {
  if (options.headless) return started(std::make_unique<HeadlessPlatform>(options), error);
  return started(std::make_unique<WindowPlatform>(options), error);
}

}  // namespace eng
