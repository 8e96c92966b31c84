#pragma once
// Puts its object at a corner, an edge midpoint or the centre of the design area (or of
// the visible area), plus an offset in design pixels: walls and the floor line sit at the
// screen's edges this way. Placed once when the scene starts; later changes of the screen
// or of the Resolution do not move it.
#include "core/mono_cache.h"
#include "platform/math.h"

namespace Client::Base {

// Numbered row by row from the upper left.
enum class AnchorAlignment : int {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

class Anchor : public MonoCache {
 public:
  AnchorAlignment anchorType() const { return anchor_type_; }
  void SetAnchorType(AnchorAlignment type) { anchor_type_ = type; }

  // The object's size in design pixels; only outlines the object while the scene is edited.
  Platform::Vec2 size() const { return size_; }
  void SetSize(Platform::Vec2 size) { size_ = size; }

  // Design pixels added to the anchor point. Writing through the 2D form clears the depth.
  Platform::Vec2 offset() const { return offset_.xy(); }
  void SetOffset(Platform::Vec2 offset) { offset_ = {offset.x, offset.y, 0}; }
  Platform::Vec3 offset3D() const { return offset_; }
  void SetOffset3D(Platform::Vec3 offset) { offset_ = offset; }

  // Anchor to the visible area instead of the design area.
  bool isRealResolution() const { return real_resolution_; }
  void SetRealResolution(bool real) { real_resolution_ = real; }

  // Mirror through the centre; writing either places the object again at once.
  bool reverseX() const { return reverse_x_; }
  void SetReverseX(bool reverse);
  bool reverseY() const { return reverse_y_; }
  void SetReverseY(bool reverse);

  // Places the object; does nothing while no Resolution is loaded.
  void CalcAnchorPosition();

 protected:
  void Start() override { CalcAnchorPosition(); }

 private:
  AnchorAlignment anchor_type_ = AnchorAlignment::UpperLeft;
  Platform::Vec2 size_{0, 0};
  Platform::Vec3 offset_{0, 0, 0};
  bool real_resolution_ = false;
  bool reverse_x_ = false;
  bool reverse_y_ = false;
};

}  // namespace Client::Base
