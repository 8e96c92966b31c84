/*
 * Copies the renderer's current output into a temporary surface, makes it opaque and saves it as a
 * PNG. A failure at any step returns false and fills error when the caller supplied one.
 */
#include "platform/render/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/format.h"

namespace Platform {

bool SaveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file, std::string* error) {
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  if (!renderer) return fail("there is no renderer to take a screenshot of");
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
    return fail(Format("cannot read the screen size: {0}", SDL_GetError()));
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!shot) return fail(Format("cannot make a picture of {0}x{1}: {2}", w, h, SDL_GetError()));
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, shot->pixels, shot->pitch) == 0;
  std::string message;
  // The text is built before the surface is freed, while SDL still holds the error of the failed
  // call.
  if (!ok) message = Format("cannot read the screen: {0}", SDL_GetError());
  // The frame is opaque whatever alpha the back buffer holds (GL buffers may have none).
  if (ok)
    for (int y = 0; y < h; ++y) {
      // Rows are pitch bytes apart, which can be more than w * 4, so each row start is computed
      // from the pitch.
      auto* row = static_cast<Uint8*>(shot->pixels) + y * shot->pitch;
      for (int x = 0; x < w; ++x) row[x * 4 + 3] = 255;
    }
  if (ok && IMG_SavePNG(shot, file.c_str()) != 0) {
    ok = false;
    message = Format("cannot write {0}: {1}", file.string(), IMG_GetError());
  }
  SDL_FreeSurface(shot);
  return ok ? true : fail(message);
}

}  // namespace Platform
