/*
 * Writes a surface to disk as JPEG when the path ends in ".jpg", scaled down if it is wide, and as
 * PNG for any other name.
 */
#include "engine/sdl/save_picture.h"

#include <SDL_image.h>

#include "engine/sdl/png_file.h"

namespace eng {

namespace {
constexpr int kJpegMaxWidth = 1024;
constexpr int kJpegQuality = 65;

bool saveJpeg(SDL_Surface* surface, const std::string& path) {
  if (surface->w <= kJpegMaxWidth) return IMG_SaveJPG(surface, path.c_str(), kJpegQuality) == 0;
  // Keeps the proportions, rounding down: 2048 x 1536 gives 1536 * 1024 / 2048 = 768 rows.
  const int h = surface->h * kJpegMaxWidth / surface->w;
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, kJpegMaxWidth, h, 32, surface->format->format);
  bool saved = small && SDL_BlitScaled(surface, nullptr, small, nullptr) == 0 &&
               IMG_SaveJPG(small, path.c_str(), kJpegQuality) == 0;
  if (small) SDL_FreeSurface(small);
  return saved;
}
}  // namespace

plenwick::Result<void> savePicture(SDL_Surface* surface, const std::string& path) {
  if (!surface) return plenwick::Result<void>::failure(SDL_GetError());  // the capture's own failure
  // The match is case-sensitive, so "a.JPG" is written as PNG.
  if (!path.ends_with(".jpg")) return savePng(surface, path);
  if (!saveJpeg(surface, path)) return plenwick::Result<void>::failure(SDL_GetError());
  return plenwick::Result<void>::success();
}

}  // namespace eng
