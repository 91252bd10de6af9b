#pragma once
// The textures of faded layers: a group drawn at an opacity below 1 is drawn as a whole, as
// a picture of what lies under it with its children drawn over at full opacity, laid on the
// frame at the group's opacity (so its children do not show through each other). A layer whose
// content and whatever lies under it stayed as they were is laid again from its texture: a
// fade of a still layer costs one textured quad a frame.
#include <SDL.h>

#include <unordered_map>

#include "engine/core/display.h"

namespace eng {

class LayerCache {
 public:
  // What a layer's texture shows: the unit's content and what lay under it, in a pixel box.
  struct Key {
    unsigned long long content = 0, below = 0;
    SDL_Rect box{0, 0, 0, 0};
    bool operator==(const Key& k) const {
      return content == k.content && below == k.below && SDL_RectEquals(&box, &k.box);
    }
  };

  explicit LayerCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~LayerCache();
  LayerCache(const LayerCache&) = delete;
  LayerCache& operator=(const LayerCache&) = delete;

  // The kept texture of the group when it still shows `key`, else null.
  SDL_Texture* kept(const DisplayObject* group, const Key& key);
  // A texture of the box's size for the group, filled with what the current target shows in
  // the box; its pixels are kept under `key` only when `keep` (else they serve this draw alone).
  SDL_Texture* start(const DisplayObject* group, const Key& key, bool keep);
  // Lets go of the textures of groups not drawn since the last call.
  void endFrame();

 private:
  struct Layer {
    SDL_Texture* texture = nullptr;
    Key key;
    bool valid = false;
    bool used = false;
  };
  SDL_Texture* textureFor(Layer& layer, const SDL_Rect& box);
  bool copyBeneath(SDL_Texture* into, const SDL_Rect& box);

  SDL_Renderer* renderer_;
  std::unordered_map<const DisplayObject*, Layer> layers_;
};

}  // namespace eng
