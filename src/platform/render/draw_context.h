#pragma once
// What a graphic draws with: the SDL renderer, the texture and glyph caches, and the map from
// the graphic's local coordinates to output pixels. Internal to the draw system and the
// graphics' Draw hooks. It keeps the frame it last rendered, so that the next one can be
// told apart from it mesh by mesh: what changed, and where on the picture.
#include <SDL.h>

#include <vector>

#include "platform/math.h"
#include "platform/render/affine2d.h"
#include "platform/render/damage_region.h"
#include "platform/render/mesh2d.h"

namespace Platform {

class FontCache;
class TextureCache;

class DrawContext {
 public:
  DrawContext(SDL_Renderer* renderer, TextureCache& textures, FontCache& fonts)
      : renderer_(renderer), textures_(textures), fonts_(fonts) {
    // Both frames start with room for a busy page (a volley's balls, chips and labels): a
    // list that grows to a new peak mid-game is an allocation in that frame, once for each.
    for (Frame* frame : {&frame_, &rendered_}) {
      frame->batches.reserve(256);
      frame->vertices.reserve(8192);
      frame->indices.reserve(12288);
      frame->items.reserve(1024);
    }
  }

  SDL_Renderer* renderer() const { return renderer_; }
  TextureCache& textures() { return textures_; }
  FontCache& fonts() { return fonts_; }

  // local → output pixels for the next submissions, and the output pixels per canvas unit
  // (without the object's own scale: text is rasterised at that size).
  void SetTransform(const Affine2D& local_to_output, float pixels_per_unit) {
    transform_ = local_to_output;
    pixels_per_unit_ = pixels_per_unit;
  }
  const Affine2D& transform() const { return transform_; }
  float pixelsPerUnit() const { return pixels_per_unit_; }

  // Reused between graphics so a steady frame allocates nothing.
  Mesh2D& scratchMesh() { return mesh_; }
  std::vector<Mesh2D>& scratchPages() { return pages_; }

  // Adds the mesh, through the current transform, to the frame being put together (texture
  // none: flat colour). Consecutive meshes with the same texture make one batch; Flush ends
  // the last one (the draw system does at the end of the frame).
  void Submit(const Mesh2D& mesh, SDL_Texture* texture, Color color);
  void Submit(const Mesh2D& mesh, SDL_Texture* texture, Color color, const Affine2D& local_to_output);
  void Flush();

  // The frame put together since BeginFrame, and rendering it whole (one geometry call per
  // batch), after which it is the one last rendered.
  void BeginFrame();
  void Render();

  // Where this frame differs from the one last rendered: the old and the new place of every
  // mesh that changed, widened until no mesh that a clip would change crosses a rectangle's
  // edge (see draw_context.cpp). Empty when nothing changed; the whole picture before any rendering.
  void CollectDamage(DamageRegion& damage) const;
  // Renders this frame inside the damaged rectangles only, over what the target still shows
  // of the last one: each rectangle cleared to `background` and every mesh that reaches into
  // it drawn again, in order, clipped to it. The target must keep its pixels between frames.
  void RenderInside(const DamageRegion& damage, SDL_Color background);

  // Meshes submitted, and batches in the frame, since ResetStats.
  int submissions() const { return submissions_; }
  int batches() const { return batches_; }
  void ResetStats() { submissions_ = batches_ = 0; }

 private:
  SDL_Renderer* renderer_;
  TextureCache& textures_;
  FontCache& fonts_;
  Affine2D transform_;
  float pixels_per_unit_ = 1;
  Mesh2D mesh_;
  std::vector<Mesh2D> pages_;
  struct Batch {
    SDL_Texture* texture;
    std::size_t first_vertex, vertex_count, first_index, index_count;
    bool operator==(const Batch&) const = default;
  };
  // One submitted mesh: where its vertices and indices lie in the frame, the batch they went
  // to (its vertices counted from `batch_vertex`), the output pixels it may touch, and
  // whether SDL's software renderer draws some of it as a stretched copy (draw_context.cpp).
  struct Item {
    SDL_Texture* texture;
    bool stretched_copy;
    std::size_t batch, batch_vertex;
    std::size_t first_vertex, vertex_count, first_index, index_count;
    PixelRect bounds;
  };
  // A frame: its batches, whose vertices and indices (counted from the batch's first
  // vertex) lie end to end, and the meshes they hold. The one being put together and the
  // one last rendered.
  struct Frame {
    std::vector<Batch> batches;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Item> items;
  };
  static bool SameItem(const Frame& a, const Item& x, const Frame& b, const Item& y);
  void DrawItemsInside(const PixelRect& clip);
  Frame frame_, rendered_;
  bool rendered_any_ = false;
  SDL_Texture* batch_texture_ = nullptr;
  std::size_t batch_vertex_ = 0, batch_index_ = 0;  // where the open batch began
  int submissions_ = 0;
  int batches_ = 0;
};

SDL_Color ToSdlColor(Color color);

}  // namespace Platform
