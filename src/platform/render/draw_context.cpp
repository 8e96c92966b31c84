/*
 * Collects meshes into shared vertex and index lists and hands them to SDL when the texture
 * changes or the vertices would pass 65536. Positions and tints are worked out per vertex here, so
 * meshes with different transforms can share a batch, and submission order is kept.
 */
#include "platform/render/draw_context.h"

#include <cmath>

namespace Platform {

SDL_Color ToSdlColor(Color color) {
  auto channel = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f)); };
  return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

void DrawContext::Submit(const Mesh2D& mesh, SDL_Texture* texture, Color color) {
  Submit(mesh, texture, color, transform_);
}

void DrawContext::Submit(const Mesh2D& mesh, SDL_Texture* texture, Color color, const Affine2D& local_to_output) {
  if (mesh.empty() || color.a <= 0) return;
  const SDL_Color tint = ToSdlColor(color);
  // A faint alpha can still round to zero: 0.001 becomes 0.255, then 0.
  if (tint.a == 0) return;
  if (texture != batch_texture_ || vertices_.size() + mesh.vertices.size() > 65536) Flush();
  batch_texture_ = texture;
  // Taken after the possible flush, which empties the list. With 4 vertices waiting, mesh index 2
  // becomes 6.
  const int base = static_cast<int>(vertices_.size());
  for (const MeshVertex& v : mesh.vertices) {
    const Vec2 p = local_to_output.Apply(v.position);
    vertices_.push_back(SDL_Vertex{{p.x, p.y}, tint, {v.uv.x, v.uv.y}});
  }
  for (const int i : mesh.indices) indices_.push_back(base + i);
  ++submissions_;
}

void DrawContext::Flush() {
  if (!indices_.empty()) {
    SDL_RenderGeometry(renderer_, batch_texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++batches_;
  }
  vertices_.clear();
  indices_.clear();
  batch_texture_ = nullptr;
}

}  // namespace Platform
