#pragma once
// Position, z rotation and scale of a GameObject, relative to its parent. The play field is
// flat, so rotation is one angle about z (degrees, counter-clockwise).
#include <cstring>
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
  void SetLocalPosition(Vec3 p) {
    if (SameBits(p, local_position_)) return;
    local_position_ = p;
    NoteIdentity();
    ForgetWorld();
  }
  float localRotation() const { return local_rotation_; }
  void SetLocalRotation(float degrees) {
    if (SameBits(degrees, local_rotation_)) return;
    local_rotation_ = degrees;
    NoteIdentity();
    ForgetWorld();
  }
  Vec3 localScale() const { return local_scale_; }
  void SetLocalScale(Vec3 s) {
    if (SameBits(s, local_scale_)) return;
    local_scale_ = s;
    NoteIdentity();
    ForgetWorld();
  }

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
  // The world position and rotation are kept once worked out, until this transform or one
  // above it changes. Invariant: a transform holding them has a parent holding them, so
  // forgetting stops at a transform that holds none (its whole subtree holds none). A parent
  // also notes whether a child may hold them: a ball moved every step goes down to its
  // children (its states' objects, never placed in the world) only when one was read.
  void ForgetWorld();
  void WorkOutWorld() const;
  // A transform at the origin, unturned and unscaled moves no point: the mapping through it
  // is done without its arithmetic (the results are the same to the bit).
  void NoteIdentity() {
    identity_ = SameBits(local_position_, Vec3{}) && SameBits(local_rotation_, 0.f) && SameBits(local_scale_, Vec3::one());
  }
  template <typename T>
  static bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }

  GameObject& owner_;
  Vec3 local_position_{};
  float local_rotation_ = 0;
  Vec3 local_scale_ = Vec3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  bool identity_ = true;
  mutable bool world_known_ = false;
  mutable bool child_known_ = false;  // a child has worked out its world values since the last forgetting
  mutable Vec3 world_position_{};
  mutable float world_rotation_ = 0;
};

}  // namespace Platform
