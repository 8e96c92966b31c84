#pragma once
// The picture a window test checks: what the renderer has drawn, saved as PNG into a folder
// that is kept after the run (so a person can look at it) and read back.
//
// The picture is written to a file of this process's own and then renamed into the kept
// place: other runs of these tests on the machine write the same names at the same time.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/render/screenshot.h"

namespace Testing {

class Screenshot {
 public:
  Screenshot() = default;
  ~Screenshot() { Free(); }
  Screenshot(const Screenshot&) = delete;
  Screenshot& operator=(const Screenshot&) = delete;

  // Saves the renderer's frame as <temp>/<folder>/<name>.png, presents it and reads it back.
  // Empty on success, else why not (the picture is then none).
  std::string Take(SDL_Renderer* renderer, const std::string& folder, const std::string& name) {
    Free();
    const auto dir = std::filesystem::temp_directory_path() / folder;
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    if (made) return dir.string() + ": " + made.message();
    const auto png = dir / (name + ".png");
    auto own = png;
    own += "." + std::to_string(::getpid()) + ".tmp";
    std::string error;
    if (!Platform::SaveScreenshot(renderer, own, &error)) return error;
    SDL_RenderPresent(renderer);
    surface_ = IMG_Load(own.c_str());
    if (!surface_) return IMG_GetError();
    std::error_code renamed;
    std::filesystem::rename(own, png, renamed);
    if (renamed) return png.string() + ": " + renamed.message();
    std::printf("saved %s\n", png.c_str());
    return {};
  }

  bool taken() const { return surface_ != nullptr; }
  int width() const { return surface_ ? surface_->w : 0; }
  int height() const { return surface_ ? surface_->h : 0; }

  // The colour of the pixel at (x, y), origin top left; the picture must have been taken
  // and the point lie inside it.
  void Pixel(int x, int y, Uint8& r, Uint8& g, Uint8& b) const {
    Uint32 value = 0;
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    std::memcpy(&value, row + x * surface_->format->BytesPerPixel, surface_->format->BytesPerPixel);
    SDL_GetRGB(value, surface_->format, &r, &g, &b);
  }
  // The raw value of the pixel, for telling colours apart without converting them.
  Uint32 RawPixel(int x, int y) const {
    Uint32 value = 0;
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    std::memcpy(&value, row + x * surface_->format->BytesPerPixel, surface_->format->BytesPerPixel);
    return value;
  }

 private:
  void Free() {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }

  SDL_Surface* surface_ = nullptr;
};

}  // namespace Testing
