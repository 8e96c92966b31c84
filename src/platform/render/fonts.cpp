/*
 * Checks a font by opening it at size 16 and closing it again; nothing is kept for later drawing.
 */
#include "platform/render/fonts.h"

#include <SDL_ttf.h>

#include "platform/format.h"
#include "platform/resources.h"

namespace Platform {

bool Fonts::Preload(std::string_view path, std::string* error) {
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  const auto file = Resources::Find(path, {".ttf", ".otf"});
  if (!file) return fail(Format("Missing font \"{0}\": there is no {0}.ttf under {1}", path, Resources::Root().string()));
  // SDL_ttf counts its initialisations, so the TTF_Quit below balances this call without shutting
  // down a font cache that is already running.
  if (TTF_Init() != 0) return fail(Format("Cannot start the font renderer: {0}", TTF_GetError()));
  TTF_Font* font = TTF_OpenFont(file->c_str(), 16);
  std::string message;
  if (!font) message = Format("Cannot open font {0}: {1}", file->string(), TTF_GetError());
  if (font) TTF_CloseFont(font);
  TTF_Quit();
  return font ? true : fail(message);
}

}  // namespace Platform
