/*
 * Stores the radius before calling ShapeChanged; BuildShapes passes the stored radius to the sink.
 */
#include "platform/physics/circle_collider2d.h"

namespace Platform {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(ColliderShapeSink& sink) const { sink.Circle(offset(), radius_); }

}  // namespace Platform
