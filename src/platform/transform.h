#pragma once
// Position, z rotation and scale of a GameObject, relative to its parent. The play field is
// flat, so rotation is one angle about z (degrees, counter-clockwise).
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace Platform {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return local_position_; }
  void SetLocalPosition(Vec3 p) { local_position_ = p; }
  float localRotation() const { return local_rotation_; }
  void SetLocalRotation(float degrees) { local_rotation_ = degrees; }
  Vec3 localScale() const { return local_scale_; }
  void SetLocalScale(Vec3 s) { local_scale_ = s; }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;
  void SetRotation(float world_degrees);
  Vec3 lossyScale() const;

  // Unit vectors of the object's own axes in world space.
  Vec3 right() const;
  Vec3 up() const;
  Vec3 forward() const { return {0, 0, 1}; }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  Transform* parent() const { return parent_; }
  // Keeps the local values (the object lands at the same offset from the new parent).
  void SetParent(Transform* parent);
  // Keeps the world position instead.
  void SetParentKeepWorld(Transform* parent);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;

 private:
  friend class GameObject;
  friend class Engine;
  void DetachFromParent();

  GameObject& owner_;
  Vec3 local_position_{};
  float local_rotation_ = 0;
  Vec3 local_scale_ = Vec3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace Platform
