#include "engine/sdl/png_file.h"

#include <SDL.h>

#include "base/small_file.h"
#include "engine/core/stop_signal.h"

#ifdef __EMSCRIPTEN__
#include <SDL_image.h>
#else
#include <png.h>

#include <csetjmp>
#include <new>
#include <vector>
#endif

namespace eng {
namespace {

#ifndef __EMSCRIPTEN__

// The encoder writes into the string; a string that cannot grow ends the encoding as libpng's
// own errors do.
void appendBytes(png_structp png, png_bytep data, png_size_t size) {
  auto* bytes = static_cast<std::string*>(png_get_io_ptr(png));
  try {
    bytes->append(reinterpret_cast<const char*>(data), size);
  } catch (const std::bad_alloc&) {
    png_error(png, "out of memory");
  }
}
void noFlush(png_structp) {}

enum class Encoded { Done, Stopped, Failed };

// The rows go to libpng one at a time, each turned from the surface's format into the RGBA (or,
// without alpha, RGB) bytes a PNG holds, and a stop signal ends the encoding at the next row: a huge screenshot's
// compression takes seconds. The chunks and their compression are those of SDL_image's
// IMG_SavePNG (one IDAT stream, libpng's default filters and level), so a screenshot's
// bytes are the same as they were. No object with a destructor lives in this frame, which
// libpng's errors leave by longjmp.
Encoded encodeRows(SDL_Surface* surface, Uint8* row, std::string* bytes) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return Encoded::Failed;
  }
  Encoded result = Encoded::Done;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return Encoded::Failed;
  }
  png_set_write_fn(png, bytes, appendBytes, noFlush);
  const bool alpha = SDL_ISPIXELFORMAT_ALPHA(surface->format->format);
  const Uint32 rowFormat = alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
  png_set_IHDR(png, info, png_uint_32(surface->w), png_uint_32(surface->h), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const auto* pixels = static_cast<const Uint8*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y) {
    if (stopSignal()) {
      result = Encoded::Stopped;
      break;
    }
    if (SDL_ConvertPixels(surface->w, 1, surface->format->format, pixels + std::ptrdiff_t(y) * surface->pitch,
                          surface->pitch, rowFormat, row, surface->w * 4) != 0) {
      result = Encoded::Failed;
      break;
    }
    png_write_row(png, row);
  }
  if (result == Encoded::Done) png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return result;
}

bool encodePng(SDL_Surface* surface, std::string* bytes, std::string* error) {
  if (surface->format->palette || SDL_MUSTLOCK(surface)) {
    if (error) *error = "a screenshot is taken of a surface of plain pixels";
    return false;
  }
  std::vector<Uint8> row(std::size_t(surface->w) * 4);
  switch (encodeRows(surface, row.data(), bytes)) {
    case Encoded::Done: return true;
    case Encoded::Stopped:
      if (error) *error = "stopped by a signal";
      return false;
    case Encoded::Failed: break;
  }
  if (error) *error = "the picture could not be encoded as PNG";
  return false;
}

#else

// SDL_image encodes on the web, where no signal comes.
size_t appendBytes(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  static_cast<std::string*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
  return count;
}
Sint64 noSeek(SDL_RWops*, Sint64, int) { return -1; }
int closeStream(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

bool encodePng(SDL_Surface* surface, std::string* bytes, std::string* error) {
  SDL_RWops* stream = SDL_AllocRW();
  if (stream) {
    stream->write = appendBytes;
    stream->seek = noSeek;
    stream->close = closeStream;
    stream->hidden.unknown.data1 = bytes;
  }
  if (stream && IMG_SavePNG_RW(surface, stream, 1) == 0) return true;
  if (error) *error = SDL_GetError();
  return false;
}

#endif

}  // namespace

bool savePng(SDL_Surface* surface, const std::string& path, std::string* error) {
  std::string bytes;
  if (!encodePng(surface, &bytes, error)) return false;
  const plenwick::Result<void> written = plenwick::writeFileChecked(path, bytes);
  if (!written.ok() && error) *error = written.error();
  return written.ok();
}

}  // namespace eng
