#pragma once
// A line of segments through the points, solid from both sides.
#include <vector>

#include "platform/physics/collider2d.h"

namespace Platform {

class EdgeCollider2D final : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 protected:
  void BuildShapes(ColliderShapeSink& sink) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace Platform
