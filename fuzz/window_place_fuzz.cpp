// The window's place kept in window.json over any bytes: a place comes back only when it fits
// the desktop, and a place kept is read back as it was.
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/sdl/window_placement.h"
#include "fuzz/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = plenwick::fuzz::freshFolder("window") / "window.json";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(size));
  const eng::WindowRect desktop{0, 27, 1920, 1053};
  if (const auto place = eng::rememberedWindow(file.string(), desktop)) {
    if (place->width < 1 || place->height < 1 || place->width > desktop.width || place->height > desktop.height)
      std::abort();
    eng::rememberWindow(file.string(), *place);
    const auto again = eng::rememberedWindow(file.string(), desktop);
    if (!again || again->x != place->x || again->y != place->y || again->width != place->width) std::abort();
  }
  return 0;
}
