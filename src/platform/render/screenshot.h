#pragma once
// Writes what the renderer has drawn so far this frame to a PNG file. Call it after the draw
// system's Draw and before presenting: after a present the back buffer's contents are gone.
#include <filesystem>
#include <string>

struct SDL_Renderer;

namespace Platform {

bool SaveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace Platform
