/*
 * Asks the X server for a window's actual width and height, independently of the size SDL reports,
 * and yields nullopt wherever no such answer can be had.
 */
#include "x_window_size.h"

#include <SDL.h>
#include <SDL_syswm.h>

std::optional<std::pair<int, int>> XWindowSize(SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
  SDL_SysWMinfo info;
  // SDL checks this version before filling the struct, so it must be set first.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  // Loaded on the first call that gets here; a failed load is remembered too, not retried.
  static void* const xlib = SDL_LoadObject("libX11.so.6");
  using GetGeometry = int (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);
  using Sync = int (*)(Display*, Bool);
  const auto get = reinterpret_cast<GetGeometry>(xlib ? SDL_LoadFunction(xlib, "XGetGeometry") : nullptr);
  const auto sync = reinterpret_cast<Sync>(xlib ? SDL_LoadFunction(xlib, "XSync") : nullptr);
  if (!get || !sync) return std::nullopt;
  // Waits until the server has processed requests already sent on this connection, so a resize
  // among them shows in the geometry; False leaves queued events for SDL.
  sync(info.info.x11.display, False);
  Window root = 0;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  if (!get(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth)) return std::nullopt;
  return std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
#else
  (void)window;
  return std::nullopt;
#endif
}

