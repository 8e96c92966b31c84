#include "platform/ui/image.h"

#include <algorithm>
#include <array>

#include "platform/render/draw_context.h"
#include "platform/render/texture_cache.h"

namespace Platform {
namespace {

// A point on the boundary of the square [-1, 1]² in the given direction (degrees).
Vec2 OnSquare(float degrees) {
  const float r = degrees * kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  const float reach = 1.f / std::max(std::fabs(c), std::fabs(s));
  return {c * reach, s * reach};
}

float StartAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Bottom: return -90;
    case FillOrigin::Right: return 0;
    case FillOrigin::Top: return 90;
    case FillOrigin::Left: return 180;
  }
  return -90;
}

}  // namespace

void Image::SetNativeSize() {
  if (sprite_) rectTransform().SetSize({static_cast<float>(sprite_.width()), static_cast<float>(sprite_.height())});
}

void Image::BuildMesh(Mesh2D& out) const {
  out.Clear();
  const Rect r = rectTransform().rect();
  if (r.width <= 0 || r.height <= 0) return;
  switch (type_) {
    case ImageType::Simple: out.AddQuad(r.min(), r.max(), {0, 0}, {1, 1}); break;
    case ImageType::Sliced: BuildSliced(r, out); break;
    case ImageType::Filled: BuildFilled(r, out); break;
  }
}

void Image::BuildSliced(const Rect& r, Mesh2D& out) const {
  const float pw = static_cast<float>(sprite_.width()), ph = static_cast<float>(sprite_.height());
  if (!sprite_ || pw <= 0 || ph <= 0) {
    out.AddQuad(r.min(), r.max(), {0, 0}, {1, 1});
    return;
  }
  float left = slice_border_.left * border_scale_, right = slice_border_.right * border_scale_;
  float bottom = slice_border_.bottom * border_scale_, top = slice_border_.top * border_scale_;
  // A rectangle smaller than its borders shrinks them evenly rather than folding over.
  if (left + right > r.width) {
    const float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height) {
    const float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const std::array<float, 4> xs{r.x, r.x + left, r.x + r.width - right, r.x + r.width};
  const std::array<float, 4> ys{r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
  const std::array<float, 4> us{0, slice_border_.left / pw, 1 - slice_border_.right / pw, 1};
  // v runs down the picture: the bottom row of the rectangle is the picture's last row.
  const std::array<float, 4> vs{1, 1 - slice_border_.bottom / ph, slice_border_.top / ph, 0};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fill_center_) continue;
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      out.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j]});
    }
}

void Image::BuildFilled(const Rect& r, Mesh2D& out) const {
  const float t = fill_amount_;
  if (t <= 0) return;
  switch (fill_method_) {
    case FillMethod::Horizontal:
      if (fill_origin_ == FillOrigin::Right)
        out.AddQuad({r.x + r.width * (1 - t), r.y}, r.max(), {1 - t, 0}, {1, 1});
      else
        out.AddQuad(r.min(), {r.x + r.width * t, r.y + r.height}, {0, 0}, {t, 1});
      break;
    case FillMethod::Vertical:
      if (fill_origin_ == FillOrigin::Top)
        out.AddQuad({r.x, r.y + r.height * (1 - t)}, r.max(), {0, 0}, {1, t});
      else
        out.AddQuad(r.min(), {r.x + r.width, r.y + r.height * t}, {0, 1 - t}, {1, 1});
      break;
    case FillMethod::Radial360: BuildRadial(r, out); break;
  }
}

void Image::BuildRadial(const Rect& r, Mesh2D& out) const {
  // A pie over the rectangle seen as a square: fan triangles from the centre to the points
  // where the sweep crosses the boundary, with every corner it passes in between.
  const float start = StartAngle(fill_origin_);
  const float direction = fill_clockwise_ ? -1.f : 1.f;
  const float sweep = fill_amount_ * 360.f;
  const Vec2 centre = r.center();
  const Vec2 half = r.size() * 0.5f;
  auto vertex = [&](Vec2 n) {
    return MeshVertex{{centre.x + n.x * half.x, centre.y + n.y * half.y}, {(n.x + 1) * 0.5f, (1 - n.y) * 0.5f}};
  };
  const int hub = static_cast<int>(out.vertices.size());
  out.vertices.push_back(vertex({0, 0}));
  int previous = static_cast<int>(out.vertices.size());
  out.vertices.push_back(vertex(OnSquare(start)));
  // Every origin points at an edge's middle, so the corners come at 45° and then every 90°.
  for (float s = 45; s < sweep; s += 90) {
    const int next = static_cast<int>(out.vertices.size());
    out.vertices.push_back(vertex(OnSquare(start + direction * s)));
    for (const int i : {hub, previous, next}) out.indices.push_back(i);
    previous = next;
  }
  const int last = static_cast<int>(out.vertices.size());
  out.vertices.push_back(vertex(OnSquare(start + direction * sweep)));
  for (const int i : {hub, previous, last}) out.indices.push_back(i);
}

void Image::Draw(DrawContext& context) const {
  Mesh2D& mesh = context.scratchMesh();
  BuildMesh(mesh);
  if (mesh.empty()) return;
  SDL_Texture* texture = nullptr;
  if (sprite_ && !(texture = context.textures().Get(*sprite_.picture()))) return;  // logged by the cache
  context.Submit(mesh, texture, drawColor());
}

}  // namespace Platform
