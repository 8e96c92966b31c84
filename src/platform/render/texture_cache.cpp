/*
 * Uploads a picture on its first draw and returns the same texture afterwards, keyed by picture
 * id.
 */
#include "platform/render/texture_cache.h"

#include "platform/format.h"
#include "platform/log.h"

namespace Platform {

// Must run before the renderer is destroyed, since the textures belong to it.
TextureCache::~TextureCache() {
  for (auto& [id, texture] : textures_)
    if (texture) SDL_DestroyTexture(texture);
}

SDL_Texture* TextureCache::Get(const Picture& picture) {
  // A stored null is returned here too, so a refused picture is not uploaded again.
  if (const auto found = textures_.find(picture.id()); found != textures_.end()) return found->second;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, picture.surface());
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  } else {
    Log::Error(Format("Cannot make a texture of {0}: {1}", picture.path(), SDL_GetError()));
  }
  textures_.emplace(picture.id(), texture);  // a failure is remembered too: one log line
  return texture;
}

}  // namespace Platform
