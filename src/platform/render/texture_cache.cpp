/*
 * Makes one GPU texture per picture on first request, keyed by the picture's id, and hands the
 * same one back from then on. The picture's pixels are scanned once, when its texture is made, so
 * IsPlainWhite needs only a pointer search. The cache owns the textures and destroys them with
 * itself.
 */
#include "platform/render/texture_cache.h"

#include "platform/format.h"
#include "platform/log.h"

#include <algorithm>

namespace Platform {
namespace {

bool EveryPixelOpaqueWhite(SDL_Surface* picture) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!rgba) return false;
  bool white = rgba->w > 0 && rgba->h > 0 && SDL_LockSurface(rgba) == 0;
  for (int y = 0; white && y < rgba->h; ++y) {
    // The pitch is a row's length in bytes and may exceed four times the width, so rows are
    // stepped in bytes.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
    white = std::all_of(row, row + rgba->w, [](Uint32 pixel) { return pixel == 0xFFFFFFFFu; });
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return white;
}

}  // namespace

// Has to run while the SDL renderer still exists, because SDL_DestroyRenderer frees its textures
// itself.
TextureCache::~TextureCache() {
  for (auto& [id, texture] : textures_)
    if (texture) SDL_DestroyTexture(texture);
}

SDL_Texture* TextureCache::Get(const Picture& picture) {
  if (const auto found = textures_.find(picture.id()); found != textures_.end()) return found->second;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, picture.surface());
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (EveryPixelOpaqueWhite(picture.surface())) plain_white_.push_back(texture);
  } else {
    Log::Error(Format("Cannot make a texture of {0}: {1}", picture.path(), SDL_GetError()));
  }
  textures_.emplace(picture.id(), texture);  // a failure is remembered too: one log line
  return texture;
}

bool TextureCache::IsPlainWhite(const SDL_Texture* texture) const {
  return std::find(plain_white_.begin(), plain_white_.end(), texture) != plain_white_.end();
}

}  // namespace Platform
