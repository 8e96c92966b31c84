/*
 * Stores the size before calling ShapeChanged; BuildShapes passes the stored size to the sink.
 */
#include "platform/physics/box_collider2d.h"

namespace Platform {

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(ColliderShapeSink& sink) const { sink.Box(offset(), size_); }

}  // namespace Platform
