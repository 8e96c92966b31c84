#pragma once
// Helpers for drawing tests: a folder of generated pictures (and the system's DejaVu Sans
// copied in as the default font) made the resource root for the test, and a software SDL
// renderer drawing into a memory surface, which needs no window or display.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/engine.h"
#include "platform/render/draw_system.h"
#include "platform/render/sprite.h"
#include "platform/resources.h"

namespace Platform::Testing {

inline constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Rgba {
  int r = 0, g = 0, b = 0, a = 255;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Channel by channel within `tolerance` (renderers differ by a little at edges).
inline ::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int tolerance = 8) {
  const bool ok = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                  std::abs(actual.b - expected.b) <= tolerance;
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected << " ±" << tolerance;
}

inline Rgba PixelOf(SDL_Surface* surface, int x, int y) {
  Uint32 value = 0;
  const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  std::memcpy(&value, row + x * surface->format->BytesPerPixel, sizeof value);
  Rgba c;
  Uint8 r, g, b, a;
  SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
  c.r = r;
  c.g = g;
  c.b = b;
  c.a = a;
  return c;
}

// A temporary resource root with generated pictures.
class TempAssets {
 public:
  TempAssets() : previous_root_(Resources::Root()) {
    char pattern[] = "/tmp/volley-render-XXXXXX";
    root_ = mkdtemp(pattern);
    std::filesystem::create_directories(root_ / "Sprites");
    std::filesystem::create_directories(root_ / "Fonts");
    std::filesystem::copy_file(kSystemFont, root_ / "Fonts/DejaVuSans.ttf");
    Resources::SetRoot(root_);
    Textures::Clear();
  }
  ~TempAssets() {
    Textures::Clear();
    Resources::SetRoot(previous_root_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  const std::filesystem::path& root() const { return root_; }

  // A w×h picture of one colour at Sprites/<name>.png.
  void WriteSolid(const std::string& name, int w, int h, Rgba c) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                                         static_cast<Uint8>(c.b), static_cast<Uint8>(c.a)));
    Save(s, name);
  }

  // Red rising to the right, green rising downwards: any shift in how a picture is sampled
  // shows in its pixels.
  void WriteGradient(const std::string& name, int w, int h) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const SDL_Rect px{x, y, 1, 1};
        SDL_FillRect(s, &px, SDL_MapRGBA(s->format, Uint8(x * 255 / std::max(1, w - 1)),
                                         Uint8(y * 255 / std::max(1, h - 1)), 128, 255));
      }
    Save(s, name);
  }

  // Left half `left`, right half `right`: shows which way a picture is drawn.
  void WriteHalves(const std::string& name, int w, int h, Rgba left, Rgba right) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    const SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &l, SDL_MapRGBA(s->format, Uint8(left.r), Uint8(left.g), Uint8(left.b), Uint8(left.a)));
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, Uint8(right.r), Uint8(right.g), Uint8(right.b), Uint8(right.a)));
    Save(s, name);
  }

 private:
  void Save(SDL_Surface* s, const std::string& name) const {
    const auto file = root_ / "Sprites" / (name + ".png");
    std::filesystem::create_directories(file.parent_path());
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
  }

  std::filesystem::path previous_root_;
  std::filesystem::path root_;
};

// A software renderer over a memory surface. Declare it before the engine, so the draw
// system (owned by the engine) goes before the renderer it draws with.
class SoftwareTarget {
 public:
  SoftwareTarget(int w, int h) : w_(w), h_(h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  ~SoftwareTarget() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  // Sizes the engine's screen to the surface and adds a draw system for it.
  DrawSystem& Attach(Engine& engine) const {
    engine.screen().width = w_;
    engine.screen().height = h_;
    return engine.AddSystem<DrawSystem>(engine, renderer_);
  }
  // Window pixels: origin top left, y down.
  Rgba Pixel(int x, int y) const {
    SDL_RenderFlush(renderer_);
    return PixelOf(surface_, x, y);
  }
  SDL_Surface* surface() const { return surface_; }

 private:
  int w_, h_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace Platform::Testing
