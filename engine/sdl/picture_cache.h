#pragma once
// The pictures a renderer draws: decoded by a PictureDecoder (ahead of time where the screen
// asked for it, else on first use), kept as textures of that renderer, and let go when no scene
// has drawn them for a while.
#include <SDL.h>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/mask_strips.h"
#include "engine/sdl/added_picture.h"
#include "engine/sdl/picture_decoder.h"

namespace eng {

class PictureCache {
 public:
  struct Texture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    unsigned lastScene = 0;  // the scene count when it was last drawn
    // its pixels made ready to be added straight into a surface, once asked for (null when they
    // cannot be read)
    mutable std::shared_ptr<const AddedPicture> added;
    mutable bool addedAsked = false;
  };

  // `readable`: textures whose pixels can be read back (streaming ones), for a renderer that
  // draws on the CPU.
  PictureCache(SDL_Renderer* renderer, std::string assetRoot, bool readable = false);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // "@2x" picks the double-resolution files where they exist.
  void setImageSuffix(std::string suffix);
  // Pictures come from `decoder`, which reads ahead what the screen announced; it must outlive
  // this cache. Null: a decoder of this cache's own, which reads each picture when first drawn.
  void setDecoder(PictureDecoder* decoder);
  // The texture of `file` with its colours turned by `hueAngle` degrees; null
  // when it cannot be read.
  const Texture* texture(const std::string& file, double hueAngle = 0);
  // Makes textures of the pictures the decoder has read ahead, so that their
  // first draw need not wait.
  void uploadReady();
  // A mask picture's white part, row by row; read once, null when the picture
  // cannot be read.
  const MaskRows* maskRows(const std::string& file);
  // A scene has ended: pictures that nothing drew since the scene before it
  // ended are let go (a picture the next scene draws again is read again then).
  // Returns how many went.
  std::size_t sceneEnded();

 private:
  Texture upload(SDL_Surface* surface);

  SDL_Renderer* renderer_;
  bool readable_;
  std::string assetRoot_;
  std::string suffix_;
  PictureDecoder ownDecoder_;
  PictureDecoder* decoder_ = &ownDecoder_;
  int holderId_ = 0;
  std::map<std::string, Texture> textures_;
  unsigned scenes_ = 0;  // scenes ended so far
  std::map<std::string, std::optional<MaskRows>> maskRows_;
};

}  // namespace eng
