#include "engine/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include "base/small_file.h"
#include "engine/core/stop_signal.h"

namespace eng {
namespace {

// An SDL stream that appends what is written to a string.
// A stop signal ends the encoding of a large picture at its next chunk.
size_t appendBytes(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  if (stopSignal()) return 0;
  auto* bytes = static_cast<std::string*>(stream->hidden.unknown.data1);
  bytes->append(static_cast<const char*>(data), size * count);
  return count;
}

Sint64 noSeek(SDL_RWops*, Sint64, int) { return -1; }
int closeStream(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

}  // namespace

plenwick::Result<void> savePng(SDL_Surface* surface, const std::string& path) {
  std::string bytes;
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return plenwick::Result<void>::failure(SDL_GetError());
  stream->write = appendBytes;
  stream->seek = noSeek;
  stream->close = closeStream;
  stream->hidden.unknown.data1 = &bytes;
  if (IMG_SavePNG_RW(surface, stream, 1) != 0) return plenwick::Result<void>::failure(SDL_GetError());
  return plenwick::writeFileChecked(path, bytes);
}

}  // namespace eng
