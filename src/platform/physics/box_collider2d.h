#pragma once
#include "platform/physics/collider2d.h"

namespace Platform {

class BoxCollider2D final : public Collider2D {
 public:
  // Full width and height, before the object's scale.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  void BuildShapes(ColliderShapeSink& sink) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace Platform
