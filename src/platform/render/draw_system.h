#pragma once
// Draws the frame through an SDL renderer (loop step 7): the screen cleared to the main
// camera's background colour (its CameraBackground), the world's sprites through that camera (sorting order, then
// creation order), then every root canvas on top (sorting order). A frame identical to the
// one on screen is not rendered again (ScreenState::redrawn tells the window not to present
// it). On a target that keeps its pixels between frames only the damaged rectangles are
// rendered again (DrawContext::CollectDamage): the title's few slow balls cost their own
// pixels, not the page's. Presenting is the window backend's job, after an optional
// screenshot. Headless runs have no draw system at all.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine_system.h"
#include "platform/math.h"
#include "platform/render/affine2d.h"
#include "platform/render/damage_region.h"

struct SDL_Renderer;

namespace Platform {

class Camera;
class Canvas;
class Engine;
class DrawContext;
class FontCache;
class SpriteRenderer;
class TextureCache;

class DrawSystem final : public EngineSystem {
 public:
  struct Stats {
    int sprites = 0;      // world sprites drawn last frame
    int graphics = 0;     // canvas graphics drawn last frame
    int submissions = 0;  // meshes drawn
    int batches = 0;      // geometry calls they went to the renderer in
    std::uint64_t glyphsRasterised = 0;  // since the start
    std::size_t textures = 0;            // pictures on the GPU
    std::size_t fontFaces = 0;           // fonts open at a pixel size
    std::size_t atlasPages = 0;          // glyph atlas textures
    // The last rendering: whole, or inside damaged rectangles covering these pixels.
    bool renderedWhole = false;
    int damagedRects = 0;
    std::int64_t damagedPixels = 0;
  };

  DrawSystem(Engine& engine, SDL_Renderer* renderer);
  ~DrawSystem() override;
  DrawSystem(const DrawSystem&) = delete;
  DrawSystem& operator=(const DrawSystem&) = delete;

  void Draw() override;

  // Moves the whole picture by `pixels` (window pixels, y down) from the next frame on: a
  // shake of the screen that leaves the camera, the layout and input where they are.
  void SetPictureOffset(Vec2 pixels) { picture_offset_ = pixels; }
  Vec2 pictureOffset() const { return picture_offset_; }

  SDL_Renderer* renderer() const { return renderer_; }
  const Stats& stats() const { return stats_; }
  // Whether a changed frame is rendered only where it changed (the target keeps its pixels).
  bool rendersDamageOnly() const { return damage_only_; }
  // Off, every changed frame is rendered whole (the window tests compare the two).
  void SetRenderDamageOnly(bool on) { damage_only_ = on && keeps_pixels_; }
  // What has been rendered since the window last showed a picture: only the rectangles of
  // unshownRects(), or (unshownWhole) anything. The window shows just those where it can,
  // then calls MarkShown.
  bool unshownWhole() const { return unshown_whole_; }
  const std::vector<PixelRect>& unshownRects() const { return unshown_.rects(); }
  void MarkShown() {
    unshown_whole_ = false;
    unshown_.Reset(0, 0);
  }

  // World units to output pixels for the main camera (y up to y down).
  static Affine2D WorldToOutput(float ortho_size, Vec3 camera, float screen_w, float screen_h, float out_w, float out_h);

 private:
  void DrawWorld(const Camera& camera, float out_scale_x, float out_scale_y);
  void DrawCanvases(float out_scale_x, float out_scale_y);

  Engine& engine_;
  SDL_Renderer* renderer_;
  Vec2 picture_offset_{};
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<FontCache> fonts_;
  std::unique_ptr<DrawContext> context_;
  struct SortedSprite {
    int order;
    std::size_t index;
    SpriteRenderer* sprite;
  };
  // Kept between frames, so that a steady frame allocates nothing.
  std::vector<SortedSprite> sprites_;
  std::vector<Canvas*> canvases_;
  Stats stats_;
  // What besides the batches decides the picture last rendered.
  struct Shown {
    int width = 0, height = 0;
    std::uint8_t r = 0, g = 0, b = 0;
    std::uint64_t glyphs = 0;
    std::size_t pages = 0, textures = 0;
    bool operator==(const Shown&) const = default;
  };
  Shown shown_;
  bool keeps_pixels_ = false;
  bool damage_only_ = false;
  DamageRegion damage_;
  DamageRegion unshown_;
  bool unshown_whole_ = true;
};

}  // namespace Platform
