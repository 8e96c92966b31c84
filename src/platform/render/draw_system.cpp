#include "platform/render/draw_system.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine.h"
#include "platform/camera.h"
#include "platform/render/camera_background.h"
#include "platform/render/draw_context.h"
#include "platform/render/font_cache.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_cache.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace Platform {

DrawSystem::DrawSystem(Engine& engine, SDL_Renderer* renderer)
    : engine_(engine),
      renderer_(renderer),
      textures_(std::make_unique<TextureCache>(renderer)),
      fonts_(std::make_unique<FontCache>(renderer)),
      context_(std::make_unique<DrawContext>(renderer, *textures_, *fonts_)) {
  // SDL's software renderer draws into the window's own surface (or a memory one), which
  // holds the last picture until it is drawn over: a frame can be mended where it changed.
  // An accelerated renderer (OpenGL, Direct3D, the browser's WebGL) swaps buffers, and the one
  // it hands back after a present holds no known picture, so there a changed frame is drawn
  // whole. Decided by the renderer's flags, which name the software one.
  SDL_RendererInfo info{};
  keeps_pixels_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  damage_only_ = keeps_pixels_;
}

// The caches free their textures here, while the renderer still exists.
DrawSystem::~DrawSystem() = default;

// For size 5, a camera at the origin, an 800x600 screen and a 1600x1200 output, k is 60 and both
// factors are 2, so world point (1, 1) lands at (920, 480).
Affine2D DrawSystem::WorldToOutput(float ortho_size, Vec3 camera, float screen_w, float screen_h, float out_w,
                                   float out_h) {
  const float k = screen_h / (2.f * ortho_size);  // screen pixels per world unit
  const float sx = out_w / screen_w, sy = out_h / screen_h;
  return {k * sx, 0, 0, -k * sy, (screen_w * 0.5f - camera.x * k) * sx, (screen_h * 0.5f + camera.y * k) * sy};
}

void DrawSystem::Draw() {
  auto& screen = engine_.screen();
  if (!renderer_) return;
  int out_w = 0, out_h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &out_w, &out_h) != 0 || out_w <= 0 || out_h <= 0) return;
  if (screen.width <= 0 || screen.height <= 0) return;
  // Input and layout work in the engine's screen pixels; the output may differ (a window
  // whose drawable is larger on a high-density display).
  const float scale_x = static_cast<float>(out_w) / static_cast<float>(screen.width);
  const float scale_y = static_cast<float>(out_h) / static_cast<float>(screen.height);

  const Camera* camera = Camera::main();
  const CameraBackground* clear = camera ? camera->GetComponent<CameraBackground>() : nullptr;
  const SDL_Color background = ToSdlColor(clear ? clear->color() : Color::Black());

  // The frame is put together first and rendered only when it differs from the picture
  // on screen: a still page costs its layout, not its pixels.
  fonts_->TrimIfFull();
  context_->ResetStats();
  context_->BeginFrame();
  stats_.sprites = 0;
  stats_.graphics = 0;
  if (camera) DrawWorld(*camera, scale_x, scale_y);
  DrawCanvases(scale_x, scale_y);
  context_->Flush();
  stats_.submissions = context_->submissions();
  stats_.batches = context_->batches();
  // A glyph rasterised or a picture uploaded may have changed a texture the batches name.
  const Shown now{out_w, out_h, background.r, background.g, background.b, fonts_->glyphsRasterised(),
                  fonts_->pageCount(), textures_->size()};
  stats_.glyphsRasterised = now.glyphs;
  stats_.textures = now.textures;
  stats_.fontFaces = fonts_->faceCount();
  stats_.atlasPages = now.pages;
  // Anything else that decides the picture changed, or the window lost it: all of it again.
  const bool whole = screen.redrawNeeded || !(now == shown_);
  if (!whole) {
    damage_.Reset(out_w, out_h);
    context_->CollectDamage(damage_);
    if (damage_.empty()) return;
  }

  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Past half the picture, clipped passes cost more than one whole rendering.
  if (!whole && damage_only_ && damage_.area() * 2 < static_cast<std::int64_t>(out_w) * out_h) {
    context_->RenderInside(damage_, background);
    if (unshown_.width() != out_w || unshown_.height() != out_h) {
      unshown_whole_ = unshown_whole_ || !unshown_.empty();
      unshown_.Reset(out_w, out_h);
    }
    for (const PixelRect& r : damage_.rects()) unshown_.Add(r);
    stats_.renderedWhole = false;
    stats_.damagedRects = static_cast<int>(damage_.rects().size());
    stats_.damagedPixels = damage_.area();
  } else {
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer_);
    context_->Render();
    unshown_whole_ = true;
    stats_.renderedWhole = true;
    stats_.damagedRects = 1;
    stats_.damagedPixels = static_cast<std::int64_t>(out_w) * out_h;
  }
  shown_ = now;
  screen.redrawNeeded = false;
  screen.redrawn = true;
}

void DrawSystem::DrawWorld(const Camera& camera, float out_scale_x, float out_scale_y) {
  const auto& screen = engine_.screen();
  Affine2D world_to_output =
      WorldToOutput(camera.orthographicSize(), camera.transform().position(), static_cast<float>(screen.width),
                    static_cast<float>(screen.height), screen.width * out_scale_x, screen.height * out_scale_y);
  world_to_output.tx += picture_offset_.x * out_scale_x;
  world_to_output.ty += picture_offset_.y * out_scale_y;

  // Sorting order, then creation order: the index breaks ties, so an in-place sort does
  // what a stable one would without its scratch buffer.
  sprites_.clear();
  engine_.ForEachObjectOfType<SpriteRenderer>([&](SpriteRenderer* sprite) {
    if (sprite->isVisible() && sprite->sprite() && !sprite->gameObject().destroyRequested())
      sprites_.push_back({sprite->sortingOrder(), sprites_.size(), sprite});
  });
  std::sort(sprites_.begin(), sprites_.end(), [](const SortedSprite& a, const SortedSprite& b) {
    return a.order != b.order ? a.order < b.order : a.index < b.index;
  });

  Mesh2D& mesh = context_->scratchMesh();
  for (const SortedSprite& sorted : sprites_) {
    const SpriteRenderer* sprite = sorted.sprite;
    sprite->BuildMesh(mesh);
    SDL_Texture* texture = textures_->Get(*sprite->sprite().picture());
    if (!texture) continue;
    context_->Submit(mesh, texture, sprite->color(), world_to_output * Affine2D::Between(sprite->transform(), nullptr));
    ++stats_.sprites;
  }
}

void DrawSystem::DrawCanvases(float out_scale_x, float out_scale_y) {
  const auto& screen = engine_.screen();
  Canvas::RootCanvases(engine_, canvases_);
  for (const Canvas* canvas : canvases_) {
    const float scale = canvas->scaleFactor();
    const Affine2D canvas_to_output{scale * out_scale_x, 0, 0, -scale * out_scale_y,
                                    (screen.width * 0.5f + picture_offset_.x) * out_scale_x,
                                    (screen.height * 0.5f + picture_offset_.y) * out_scale_y};
    const float pixels_per_unit = scale * out_scale_y;
    canvas->Walk([&](GameObject& object, UIRect*, const Rect&, const Affine2D& to_canvas) {
      const auto& components = object.components();
      for (std::size_t i = 0; i < components.size(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(components[i].get());
        if (!graphic || !graphic->alive() || !graphic->isActiveAndEnabled()) continue;
        if (graphic->drawColor().a <= 0) continue;
        context_->SetTransform(canvas_to_output * to_canvas, pixels_per_unit);
        graphic->Draw(*context_);
        ++stats_.graphics;
      }
    });
  }
}

}  // namespace Platform
