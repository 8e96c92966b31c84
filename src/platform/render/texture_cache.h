#pragma once
// GPU copies of pictures for one SDL renderer, made on first draw and kept while the
// renderer lives (the game's pictures are few and small). Internal to the draw system.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "platform/render/sprite.h"

namespace Platform {

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // None when the renderer refuses the picture (logged once per picture).
  SDL_Texture* Get(const Picture& picture);
  std::size_t size() const { return textures_.size(); }

 private:
  SDL_Renderer* renderer_;
  std::unordered_map<std::uint64_t, SDL_Texture*> textures_;
};

}  // namespace Platform
