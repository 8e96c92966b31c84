#include "platform/render/draw_context.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/render/texture_cache.h"

namespace Platform {
namespace {

// Whether SDL's software renderer takes two of these triangles (one colour throughout, as a
// mesh's are) for a rectangle and draws it as a plain stretched copy of the picture. Its rule
// (SDL_SW_RenderGeometryRaw) is followed step by step: triangles are looked at two by two; a
// pair sharing two corners is a rectangle when the corners it takes for the top left (A) and
// bottom right (B) make right angles with both other corners; a copy whose texture runs
// backwards is drawn flipped, through a picture of its own that is only then clipped, which
// keeps its pixels, and a pair that is no rectangle is drawn as two triangles, which keep
// theirs too. A plain stretched copy is what the clip changes.
bool DrawnAsStretchedCopy(const SDL_Vertex* v, const std::vector<int>& indices) {
  int prev[3] = {-1, -1, -1};
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const int k[3] = {indices[t], indices[t + 1], indices[t + 2]};
    if (prev[0] == -1) {
      std::copy(k, k + 3, prev);
      continue;
    }
    int shared = 0;
    for (const int p : prev) shared += (p == k[0] || p == k[1] || p == k[2]) ? 1 : 0;
    bool quad = shared == 2;
    int a = -1, b = -1;
    if (quad) {
      const auto x = [&](int i) { return v[i].position.x; };
      const auto y = [&](int i) { return v[i].position.y; };
      if (x(k[0]) <= x(k[1]) && y(k[0]) <= y(k[1]))
        a = x(k[0]) <= x(k[2]) && y(k[0]) <= y(k[2]) ? k[0] : k[2];
      else
        a = x(k[1]) <= x(k[2]) && y(k[1]) <= y(k[2]) ? k[1] : k[2];
      if (x(k[0]) >= x(k[1]) && y(k[0]) >= y(k[1]))
        b = x(k[0]) >= x(k[2]) && y(k[0]) >= y(k[2]) ? k[0] : k[2];
      else
        b = x(k[1]) >= x(k[2]) && y(k[1]) >= y(k[2]) ? k[1] : k[2];
      const int c = k[0] != a && k[0] != b ? k[0] : k[1] != a && k[1] != b ? k[1] : k[2];
      const int c2 = prev[0] != a && prev[0] != b ? prev[0] : prev[1] != a && prev[1] != b ? prev[1] : prev[2];
      const auto right_angle = [&](int corner) {
        return (x(a) == x(corner) && y(b) == y(corner)) || (y(a) == y(corner) && x(b) == x(corner));
      };
      quad = right_angle(c) && right_angle(c2);
    }
    if (quad) {
      if (v[b].tex_coord.x >= v[a].tex_coord.x && v[b].tex_coord.y >= v[a].tex_coord.y) return true;
      prev[0] = -1;
    } else {
      std::copy(k, k + 3, prev);
    }
  }
  return false;
}

}  // namespace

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
  // Tinted plain white is the tint alone: a fill, which every renderer draws exactly inside
  // any clip (SDL's software renderer stretches a picture differently when it is clipped).
  if (texture && textures_.IsPlainWhite(texture)) texture = nullptr;
  const std::size_t open_vertices = frame_.vertices.size() - batch_vertex_;
  if (texture != batch_texture_ || open_vertices + mesh.vertices.size() > 65536) Flush();
  batch_texture_ = texture;
  const int base = static_cast<int>(frame_.vertices.size() - batch_vertex_);
  float min_x = std::numeric_limits<float>::max(), min_y = min_x;
  float max_x = std::numeric_limits<float>::lowest(), max_y = max_x;
  const std::size_t first_vertex = frame_.vertices.size(), first_index = frame_.indices.size();
  bool finite = true;
  for (const MeshVertex& v : mesh.vertices) {
    const Vec2 p = local_to_output.Apply(v.position);
    frame_.vertices.push_back(SDL_Vertex{{p.x, p.y}, tint, {v.uv.x, v.uv.y}});
    finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
    min_x = std::min(min_x, p.x);
    min_y = std::min(min_y, p.y);
    max_x = std::max(max_x, p.x);
    max_y = std::max(max_y, p.y);
  }
  for (const int i : mesh.indices) frame_.indices.push_back(base + i);
  // A pixel of margin on each side: renderers round corners their own way. Far outside the
  // picture the bounds are only clamped (a mesh pushed off the screen); a corner that is no
  // number at all (a transform gone wrong) may land anywhere.
  if (!finite) {
    min_x = min_y = -1e8f;
    max_x = max_y = 1e8f;
  }
  const auto floor_px = [](float v) { return static_cast<int>(std::clamp(std::floor(v), -1e8f, 1e8f)) - 1; };
  const auto ceil_px = [](float v) { return static_cast<int>(std::clamp(std::ceil(v), -1e8f, 1e8f)) + 1; };
  const bool stretched_copy = texture && DrawnAsStretchedCopy(frame_.vertices.data() + first_vertex, mesh.indices);
  frame_.items.push_back({texture, stretched_copy, frame_.batches.size(), static_cast<std::size_t>(base),
                          first_vertex, mesh.vertices.size(), first_index, mesh.indices.size(),
                          PixelRect{floor_px(min_x), floor_px(min_y), ceil_px(max_x), ceil_px(max_y)}});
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
  frame_.items.clear();
  batch_vertex_ = batch_index_ = 0;
  batch_texture_ = nullptr;
}

void DrawContext::Render() {
  for (const Batch& b : frame_.batches)
    SDL_RenderGeometry(renderer_, b.texture, frame_.vertices.data() + b.first_vertex, static_cast<int>(b.vertex_count),
                       frame_.indices.data() + b.first_index, static_cast<int>(b.index_count));
  // Swapped, not copied: both keep their room, so a steady frame allocates nothing.
  std::swap(frame_, rendered_);
  rendered_any_ = true;
}

bool DrawContext::SameItem(const Frame& a, const Item& x, const Frame& b, const Item& y) {
  if (x.texture != y.texture || x.vertex_count != y.vertex_count || x.index_count != y.index_count) return false;
  if (std::memcmp(a.vertices.data() + x.first_vertex, b.vertices.data() + y.first_vertex,
                  x.vertex_count * sizeof(SDL_Vertex)) != 0)
    return false;
  const int* xi = a.indices.data() + x.first_index;
  const int* yi = b.indices.data() + y.first_index;
  const int xb = static_cast<int>(x.batch_vertex), yb = static_cast<int>(y.batch_vertex);
  for (std::size_t k = 0; k < x.index_count; ++k)
    if (xi[k] - xb != yi[k] - yb) return false;
  return true;
}

// The meshes of the two frames are matched in order: an equal run at the front, an equal run
// at the back, and between them pair by pair when both frames hold as many. Every mesh left
// unmatched or changed damages its old and its new place. A pixel outside the damage is then
// covered by the same meshes, in the same order, as on screen, and so shows the same.
//
// Clipping must not change what a mesh draws inside the clip. Flat fills, triangles and
// flipped copies keep their pixels, but a textured quad that SDL's software renderer draws as
// a plain stretched copy is sampled at other places when clipped. So a rectangle grows until
// every such mesh reaching into it lies wholly inside it (or crosses only the picture's own
// edge, where the renderer stretches into a picture of its own first).
void DrawContext::CollectDamage(DamageRegion& damage) const {
  const int w = damage.width(), h = damage.height();
  if (!rendered_any_) {
    damage.Add({0, 0, w, h});
    return;
  }
  const std::vector<Item>& now = frame_.items;
  const std::vector<Item>& was = rendered_.items;
  std::size_t front = 0;
  while (front < now.size() && front < was.size() && SameItem(frame_, now[front], rendered_, was[front])) ++front;
  std::size_t back = 0;
  while (back < now.size() - front && back < was.size() - front &&
         SameItem(frame_, now[now.size() - 1 - back], rendered_, was[was.size() - 1 - back]))
    ++back;
  const std::size_t now_end = now.size() - back, was_end = was.size() - back;
  if (now_end - front == was_end - front) {
    for (std::size_t i = front; i < now_end; ++i)
      if (!SameItem(frame_, now[i], rendered_, was[i])) {
        damage.Add(was[i].bounds);
        damage.Add(now[i].bounds);
      }
  } else {
    for (std::size_t i = front; i < was_end; ++i) damage.Add(was[i].bounds);
    for (std::size_t i = front; i < now_end; ++i) damage.Add(now[i].bounds);
  }
  for (bool widened = true; widened;) {
    widened = false;
    for (std::size_t r = 0; r < damage.rects().size() && !widened; ++r) {
      const PixelRect rect = damage.rects()[r];
      for (const Item& item : now) {
        if (!item.stretched_copy) continue;
        const PixelRect on_picture = item.bounds.Clamped(w, h);
        if (on_picture.empty() || !rect.Intersects(on_picture) || rect.Contains(on_picture)) continue;
        damage.Widen(r, on_picture);
        widened = true;  // the rectangles merged and moved: look again from the first
        break;
      }
    }
  }
}

void DrawContext::DrawItemsInside(const PixelRect& clip) {
  // Consecutive meshes of one batch go in one call, as in a full rendering; a mesh never
  // shares a vertex with another, so how they are grouped does not change what is drawn.
  const Batch* run_batch = nullptr;
  std::size_t run_first = 0, run_count = 0;
  const auto flush = [&] {
    if (run_batch && run_count > 0)
      SDL_RenderGeometry(renderer_, run_batch->texture, frame_.vertices.data() + run_batch->first_vertex,
                         static_cast<int>(run_batch->vertex_count), frame_.indices.data() + run_first,
                         static_cast<int>(run_count));
    run_batch = nullptr;
    run_count = 0;
  };
  for (const Item& item : frame_.items) {
    if (!item.bounds.Intersects(clip)) continue;
    const Batch* batch = &frame_.batches[item.batch];
    if (batch != run_batch || item.first_index != run_first + run_count) {
      flush();
      run_batch = batch;
      run_first = item.first_index;
    }
    run_count += item.index_count;
  }
  flush();
}

void DrawContext::RenderInside(const DamageRegion& damage, SDL_Color background) {
  for (const PixelRect& r : damage.rects()) {
    const SDL_Rect clip{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
    SDL_RenderSetClipRect(renderer_, &clip);
    // A clear ignores the clip: the background is filled in instead, as the clear sets it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderFillRect(renderer_, &clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    DrawItemsInside(r);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  std::swap(frame_, rendered_);
  rendered_any_ = true;
}

}  // namespace Platform
