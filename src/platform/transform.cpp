/*
 * Maps points between local and world space along the chain of parents, and keeps the parent
 * links. World position and rotation are worked out on the first read, parents first, and kept
 * until a local setter or a change of parent forgets them for the whole subtree. The world setters
 * hold no state of their own: they convert to local values and go through the local setters.
 */
#include "platform/transform.h"

#include <algorithm>

#include "platform/game_object.h"

namespace Platform {
namespace {

Vec3 Rotate(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

// Scales, turns, then offsets, and hands the result up the chain. With scale 2, rotation 90 and
// position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec3 Transform::TransformPoint(Vec3 local) const {
  if (identity_) {
    // Times one and turned by nothing are the point itself; adding the zero offset is kept,
    // as it turns a negative zero into zero.
    const Vec3 p{local.x + 0.f, local.y + 0.f, local.z + 0.f};
    return parent_ ? parent_->TransformPoint(p) : p;
  }
  Vec3 p{local.x * local_scale_.x, local.y * local_scale_.y, local.z * local_scale_.z};
  p = Rotate(p, local_rotation_) + local_position_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, so the outermost parent comes first. An axis scaled to zero
// cannot be undone and answers 0 instead of dividing by zero.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  if (identity_) return p;  // less zero, turned back by nothing, over one: the point itself
  p = Rotate(p - local_position_, -local_rotation_);
  auto safe_div = [](float v, float s) { return s != 0 ? v / s : 0.f; };
  return {safe_div(p.x, local_scale_.x), safe_div(p.y, local_scale_.y), safe_div(p.z, local_scale_.z)};
}

void Transform::WorkOutWorld() const {
  if (world_known_) return;
  if (parent_) {
    parent_->WorkOutWorld();
    // Without this mark the parent's ForgetWorld would stop before its children and leave them
    // stale values.
    parent_->child_known_ = true;
  }
  world_position_ = parent_ ? parent_->TransformPoint(local_position_) : local_position_;
  // Angles add up without wrapping: 20 under a parent at 350 gives 370.
  world_rotation_ = local_rotation_ + (parent_ ? parent_->world_rotation_ : 0.f);
  world_known_ = true;
}

void Transform::ForgetWorld() {
  if (!world_known_) return;
  world_known_ = false;
  if (!child_known_) return;
  child_known_ = false;
  for (Transform* child : children_) child->ForgetWorld();
}

Vec3 Transform::position() const {
  if (!world_known_) WorkOutWorld();
  return world_position_;
}

void Transform::SetPosition(Vec3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

float Transform::rotation() const {
  if (!world_known_) WorkOutWorld();
  return world_rotation_;
}

void Transform::SetRotation(float world_degrees) {
  SetLocalRotation(world_degrees - (parent_ ? parent_->rotation() : 0.f));
}

// Multiplies the scales axis by axis, ignoring rotation, and walks up to the root at each call, as
// it is not cached.
Vec3 Transform::lossyScale() const {
  if (!parent_) return local_scale_;
  const Vec3 p = parent_->lossyScale();
  return {p.x * local_scale_.x, p.y * local_scale_.y, p.z * local_scale_.z};
}

Vec3 Transform::right() const { return Rotate({1, 0, 0}, rotation()); }
Vec3 Transform::up() const { return Rotate({0, 1, 0}, rotation()); }

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  ForgetWorld();
}

void Transform::SetParent(Transform* parent) {
  // A parent from this transform's own subtree would close a loop, and the walks up the chain
  // would never end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  DetachFromParent();
  parent_ = parent;
  // DetachFromParent returns early for a root, so world values worked out without a parent are
  // dropped here.
  ForgetWorld();
  if (parent_) parent_->children_.push_back(this);
  owner_.OnParentChanged();
}

void Transform::SetParentKeepWorld(Transform* parent) {
  // Read before the link changes, as the same local values then mean another place. At world (5,
  // 0), under an unturned, unscaled parent at (2, 0), the local position becomes (3, 0). Scale is
  // not compensated.
  const Vec3 world = position();
  const float world_rotation = rotation();
  SetParent(parent);
  SetPosition(world);
  SetRotation(world_rotation);
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->owner_.name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // When the rest of the path is not under this child, the search goes on to later siblings of
    // the same name.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// A transform counts as its own child here, and a null ancestor answers false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

}  // namespace Platform
