/*
 * Feeds a line of points to the collider code as one edge per neighbouring pair.
 */
#include "platform/physics/edge_collider2d.h"

namespace Platform {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::BuildShapes(ColliderShapeSink& sink) const {
  // Three points give two edges; one or none gives no edge, as `i + 1` does not wrap at size zero.
  for (size_t i = 0; i + 1 < points_.size(); ++i) sink.Edge(points_[i] + offset(), points_[i + 1] + offset());
}

}  // namespace Platform
