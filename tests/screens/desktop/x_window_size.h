#pragma once
// The window's size as the X server has it, not as SDL takes it to be; none off X11. Apart,
// because Xlib's names (None, Bool, Status) clash with the game's and the test library's.
#include <optional>
#include <utility>

struct SDL_Window;

std::optional<std::pair<int, int>> XWindowSize(SDL_Window* window);
