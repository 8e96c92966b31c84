/*
 * Keeps a circle's radius, 0.5 until set, so the default diameter equals the box collider's
 * default side.
 */
#pragma once
#include "platform/physics/collider2d.h"

namespace Platform {

class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildShapes(ColliderShapeSink& sink) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace Platform
