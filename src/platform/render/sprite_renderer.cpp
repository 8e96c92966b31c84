/*
 * Works out a sprite's local size and builds its centred quad.
 */
#include "platform/render/sprite_renderer.h"

namespace Platform {

Vec2 SpriteRenderer::drawSize() const {
  // One nonzero component is enough to override the picture: (2, 0) is returned unchanged, and
  // BuildMesh then leaves the mesh empty.
  if (size_.x != 0 || size_.y != 0) return size_;
  return {sprite_.width() / pixels_per_unit_, sprite_.height() / pixels_per_unit_};
}

void SpriteRenderer::BuildMesh(Mesh2D& out) const {
  out.Clear();
  const Vec2 half = drawSize() * 0.5f;
  if (half.x == 0 || half.y == 0) return;
  Vec2 uv_min{0, 0}, uv_max{1, 1};
  if (flip_x_) std::swap(uv_min.x, uv_max.x);
  if (flip_y_) std::swap(uv_min.y, uv_max.y);
  out.AddQuad(-half, half, uv_min, uv_max);
}

}  // namespace Platform
