#pragma once
// GPU copies of pictures for one SDL renderer, made on first draw and kept while the
// renderer lives (the game's pictures are few and small). Internal to the draw system.
// A picture that is plain opaque white (the backdrops' and bars' pixel) is noted as such:
// tinted, it is only its colour, and is drawn as a flat fill.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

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
  // Whether the texture is one of a picture whose every pixel is opaque white.
  bool IsPlainWhite(const SDL_Texture* texture) const;

 private:
  SDL_Renderer* renderer_;
  std::unordered_map<std::uint64_t, SDL_Texture*> textures_;
  std::vector<const SDL_Texture*> plain_white_;
};

}  // namespace Platform
