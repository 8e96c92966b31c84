#pragma once
// What a graphic draws with: the SDL renderer, the texture and glyph caches, and the map from
// the graphic's local coordinates to output pixels. Internal to the draw system and the
// graphics' Draw hooks.
#include <SDL.h>

#include <vector>

#include "platform/math.h"
#include "platform/render/affine2d.h"
#include "platform/render/mesh2d.h"

namespace Platform {

class FontCache;
class TextureCache;

class DrawContext {
 public:
  DrawContext(SDL_Renderer* renderer, TextureCache& textures, FontCache& fonts)
      : renderer_(renderer), textures_(textures), fonts_(fonts) {}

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

  // The frame put together since BeginFrame: whether it is the very frame last rendered, and
  // rendering it (one geometry call per batch), after which it is the one last rendered.
  void BeginFrame();
  bool SameAsRendered() const;
  void Render();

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
  // A frame: its batches, whose vertices and indices (counted from the batch's first
  // vertex) lie end to end. The one being put together and the one last rendered.
  struct Frame {
    std::vector<Batch> batches;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };
  Frame frame_, rendered_;
  bool rendered_any_ = false;
  SDL_Texture* batch_texture_ = nullptr;
  std::size_t batch_vertex_ = 0, batch_index_ = 0;  // where the open batch began
  int submissions_ = 0;
  int batches_ = 0;
};

SDL_Color ToSdlColor(Color color);

}  // namespace Platform
