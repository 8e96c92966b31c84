#pragma once
// Triangles in an object's local space with texture coordinates (0..1 over the picture,
// v downward as in the picture file). Graphics build these without any renderer, so what a
// picture would cover (a fill amount, a slice) can be checked headless.
#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace Platform {

struct MeshVertex {
  Vec2 position;
  Vec2 uv;
};

struct Mesh2D {
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  bool empty() const { return indices.empty(); }

  // Two triangles over the axis-aligned rectangle [x0, x1] × [y0, y1].
  void AddQuad(Vec2 min, Vec2 max, Vec2 uv_min, Vec2 uv_max) {
    const int base = static_cast<int>(vertices.size());
    // uv v runs down the picture while y runs up the screen.
    vertices.push_back({{min.x, min.y}, {uv_min.x, uv_max.y}});
    vertices.push_back({{max.x, min.y}, {uv_max.x, uv_max.y}});
    vertices.push_back({{max.x, max.y}, {uv_max.x, uv_min.y}});
    vertices.push_back({{min.x, max.y}, {uv_min.x, uv_min.y}});
    for (const int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
  }

  // Covered area (triangles may not overlap).
  float Area() const {
    float area = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      const Vec2 a = vertices[static_cast<std::size_t>(indices[i])].position;
      const Vec2 b = vertices[static_cast<std::size_t>(indices[i + 1])].position;
      const Vec2 c = vertices[static_cast<std::size_t>(indices[i + 2])].position;
      area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
  }
};

}  // namespace Platform
