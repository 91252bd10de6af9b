#pragma once
// The pictures a renderer draws: read from the asset folder on first use, kept
// as textures of that renderer, and let go when no scene has drawn them for a
// while.
#include <SDL.h>

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "engine/core/mask_strips.h"

namespace eng {

class PictureCache {
public:
  struct Texture {
    SDL_Texture *tex = nullptr;
    int w = 0, h = 0;
    unsigned lastScene = 0; // the scene count when it was last drawn
  };

  PictureCache(SDL_Renderer *renderer, std::string assetRoot);
  ~PictureCache();
  PictureCache(const PictureCache &) = delete;
  PictureCache &operator=(const PictureCache &) = delete;

  // "@2x" picks the double-resolution files where they exist.
  void setImageSuffix(std::string suffix) { suffix_ = std::move(suffix); }
  // The texture of `file` with its colours turned by `hueAngle` degrees; null
  // when it cannot be read.
  const Texture *texture(const std::string &file, double hueAngle = 0);
  // A mask picture's white part, row by row; read once, null when the picture
  // cannot be read.
  const MaskRows *maskRows(const std::string &file);
  // A scene has ended: pictures that nothing drew since the scene before it
  // ended are let go (a picture the next scene draws again is read again then).
  // Returns how many went.
  std::size_t sceneEnded();

private:
  std::string resolve(const std::string &file) const;

  SDL_Renderer *renderer_;
  std::string assetRoot_;
  std::string suffix_;
  std::map<std::string, Texture> textures_;
  unsigned scenes_ = 0; // scenes ended so far
  std::map<std::string, std::optional<MaskRows>> maskRows_;
};

} // namespace eng
