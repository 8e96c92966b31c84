#pragma once
// The part of the picture that has to be rendered again: a few rectangles of output pixels
// over what changed since the picture on screen. Every rectangle handed in is covered; close
// or overlapping ones become one, and past kMostRects the two whose union wastes least
// merge, so that a frame renders a handful of clipped passes however many things moved.
// Its lists keep their room between frames: a steady frame allocates nothing.
#include <cstdint>
#include <vector>

namespace Platform {

// [x0, x1) × [y0, y1), output pixels, y down.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool empty() const { return x1 <= x0 || y1 <= y0; }
  std::int64_t area() const { return empty() ? 0 : std::int64_t{x1 - x0} * (y1 - y0); }
  bool Intersects(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool Contains(const PixelRect& o) const { return o.x0 >= x0 && o.x1 <= x1 && o.y0 >= y0 && o.y1 <= y1; }
  PixelRect Union(const PixelRect& o) const;
  PixelRect Clamped(int width, int height) const;
  bool operator==(const PixelRect&) const = default;
};

class DamageRegion {
 public:
  static constexpr std::size_t kMostRects = 8;
  // Two rectangles closer than this become one: a pass of its own costs more than rendering
  // the few pixels between them (about a 48-pixel square).
  static constexpr std::int64_t kMergeWaste = 48 * 48;

  // Nothing damaged, over a picture of width × height pixels.
  void Reset(int width, int height);
  // Damages `rect` (clamped to the picture; an empty one is nothing).
  void Add(const PixelRect& rect);
  // Widens the rectangle at `index` to cover `rect` as well, then merges what now overlaps.
  void Widen(std::size_t index, const PixelRect& rect);

  bool empty() const { return rects_.empty(); }
  const std::vector<PixelRect>& rects() const { return rects_; }
  // Pixels covered (the rectangles never overlap once merged).
  std::int64_t area() const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  // Merges overlapping or close rectangles, then the cheapest pairs while there are too many.
  void Coalesce();

  int width_ = 0, height_ = 0;
  std::vector<PixelRect> rects_;
};

}  // namespace Platform
