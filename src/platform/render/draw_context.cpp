#include "platform/render/draw_context.h"

#include <cmath>
#include <cstring>
#include <utility>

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
  if (tint.a == 0) return;
  const std::size_t open_vertices = frame_.vertices.size() - batch_vertex_;
  if (texture != batch_texture_ || open_vertices + mesh.vertices.size() > 65536) Flush();
  batch_texture_ = texture;
  const int base = static_cast<int>(frame_.vertices.size() - batch_vertex_);
  for (const MeshVertex& v : mesh.vertices) {
    const Vec2 p = local_to_output.Apply(v.position);
    frame_.vertices.push_back(SDL_Vertex{{p.x, p.y}, tint, {v.uv.x, v.uv.y}});
  }
  for (const int i : mesh.indices) frame_.indices.push_back(base + i);
  ++submissions_;
}

void DrawContext::Flush() {
  if (frame_.indices.size() > batch_index_) {
    frame_.batches.push_back({batch_texture_, batch_vertex_, frame_.vertices.size() - batch_vertex_, batch_index_,
                              frame_.indices.size() - batch_index_});
    ++batches_;
  }
  batch_vertex_ = frame_.vertices.size();
  batch_index_ = frame_.indices.size();
  batch_texture_ = nullptr;
}

void DrawContext::BeginFrame() {
  frame_.batches.clear();
  frame_.vertices.clear();
  frame_.indices.clear();
  batch_vertex_ = batch_index_ = 0;
  batch_texture_ = nullptr;
}

bool DrawContext::SameAsRendered() const {
  const auto same_bytes = [](const auto& a, const auto& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
  };
  return rendered_any_ && frame_.batches == rendered_.batches && same_bytes(frame_.vertices, rendered_.vertices) &&
         same_bytes(frame_.indices, rendered_.indices);
}

void DrawContext::Render() {
  for (const Batch& b : frame_.batches)
    SDL_RenderGeometry(renderer_, b.texture, frame_.vertices.data() + b.first_vertex, static_cast<int>(b.vertex_count),
                       frame_.indices.data() + b.first_index, static_cast<int>(b.index_count));
  // Swapped, not copied: both keep their room, so a steady frame allocates nothing.
  std::swap(frame_, rendered_);
  rendered_any_ = true;
}

}  // namespace Platform
