/*
 * Gathers changed pixel areas into a short list of separate rectangles. Reset sets the picture
 * size that later calls clamp to, so it comes first. Add and Widen change the list and then run
 * Coalesce, which merges until no pair overlaps or lies close and at most kMostRects remain.
 */
#include "platform/render/damage_region.h"

#include <algorithm>
#include <limits>

namespace Platform {

PixelRect PixelRect::Union(const PixelRect& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::Clamped(int width, int height) const {
  // A rectangle wholly outside collapses to empty: x 900 to 950 at width 800 becomes 800 to 800.
  return {std::clamp(x0, 0, width), std::clamp(y0, 0, height), std::clamp(x1, 0, width), std::clamp(y1, 0, height)};
}

void DamageRegion::Reset(int width, int height) {
  width_ = width;
  height_ = height;
  rects_.clear();
}

void DamageRegion::Add(const PixelRect& rect) {
  const PixelRect clamped = rect.Clamped(width_, height_);
  if (clamped.empty()) return;
  for (const PixelRect& r : rects_)
    if (r.Contains(clamped)) return;
  rects_.push_back(clamped);
  Coalesce();
}

void DamageRegion::Widen(std::size_t index, const PixelRect& rect) {
  rects_[index] = rects_[index].Union(rect.Clamped(width_, height_));
  Coalesce();
}

std::int64_t DamageRegion::area() const {
  std::int64_t sum = 0;
  for (const PixelRect& r : rects_) sum += r.area();
  return sum;
}

void DamageRegion::Coalesce() {
  // Extra pixels a union would render: two 100-pixel squares side by side, 20 apart, waste 22000 -
  // 20000 = 2000, within kMergeWaste, so they merge.
  const auto waste = [](const PixelRect& a, const PixelRect& b) { return a.Union(b).area() - a.area() - b.area(); };
  const auto merge = [this](std::size_t i, std::size_t j) {
    rects_[i] = rects_[i].Union(rects_[j]);
    // The last rectangle fills slot j; since i < j, slot i keeps the union.
    rects_[j] = rects_.back();
    rects_.pop_back();
  };
  // A union may reach rectangles already checked, so each merge restarts the scan; the list
  // shrinks every time, which ends the loop.
  for (;;) {
    bool merged = false;
    for (std::size_t i = 0; i < rects_.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < rects_.size() && !merged; ++j)
        if (rects_[i].Intersects(rects_[j]) || waste(rects_[i], rects_[j]) <= kMergeWaste) {
          merge(i, j);
          merged = true;
        }
    if (!merged && rects_.size() > kMostRects) {
      std::size_t best_i = 0, best_j = 1;
      std::int64_t best = std::numeric_limits<std::int64_t>::max();
      for (std::size_t i = 0; i < rects_.size(); ++i)
        for (std::size_t j = i + 1; j < rects_.size(); ++j)
          if (const std::int64_t w = waste(rects_[i], rects_[j]); w < best) {
            best = w;
            best_i = i;
            best_j = j;
          }
      merge(best_i, best_j);
      merged = true;
    }
    if (!merged) return;
  }
}

}  // namespace Platform
