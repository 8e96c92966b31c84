#pragma once
// The shape of an object in the physics. A collider belongs to the Rigidbody2D on its
// object or nearest ancestor; without one it stands still on a static body of its own that
// follows the object when game code moves it. Its shape takes the object's lossy scale at
// the moment it joins the physics (Refresh() takes a new scale or new sizes into account).
// It takes part only while its object is active and the component enabled.
//
// A trigger collider reports overlaps (OnTriggerEnter2D) and deflects nothing.
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

class b2Body;
class b2Fixture;

namespace Platform {

class PhysicsWorld;
class Rigidbody2D;

struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0;  // restitution: 1 keeps the whole normal speed in a bounce
  // Box2D drops the bounce of contacts slower than this (metres per second). Zero keeps
  // slow bounces elastic; a pair takes the smaller value of its two colliders.
  float restitutionThreshold = 0;
};

// Receives the shapes of a collider in the object's local space (before scale); it maps
// them into the body.
class ColliderShapeSink {
 public:
  virtual void Circle(Vec2 centre, float radius) = 0;
  virtual void Box(Vec2 centre, Vec2 size) = 0;
  virtual void Edge(Vec2 a, Vec2 b) = 0;

 protected:
  ~ColliderShapeSink() = default;
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return is_trigger_; }
  void SetIsTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  const PhysicsMaterial2D& sharedMaterial() const { return material_; }
  void SetSharedMaterial(const PhysicsMaterial2D& material);
  float friction() const { return material_.friction; }
  float bounciness() const { return material_.bounciness; }

  // The body this collider moves with; none for a collider on a static body of its own.
  Rigidbody2D* attachedRigidbody() const { return attached_; }
  // The layer the collision matrix reads: the object's layer, or 0 if that is out of range.
  int layer() const { return layer_; }
  // In the physics now.
  bool simulated() const { return !fixtures_.empty(); }
  // Whether `point` (world) lies inside one of the shapes.
  bool OverlapPoint(Vec2 point) const;

  // Rebuilds the shapes (after a change of scale, or of parent to another body). Setters of
  // size, offset, material and the trigger flag rebuild by themselves.
  void Refresh();

  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnLayerChanged() override;

 protected:
  Collider2D() = default;
  virtual void BuildShapes(ColliderShapeSink& sink) const = 0;
  // Call after a setting that changes the shape.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  // The nearest Rigidbody2D with a body on this object or above it.
  Rigidbody2D* FindRigidbody() const;
  bool InPhysics() const;
  void CreateFixtures();
  void DestroyFixtures();
  // The rigidbody went away under us: forget the fixtures it took with it.
  void LoseBody();
  void ReadLayer();

  PhysicsWorld* world_ = nullptr;
  Rigidbody2D* attached_ = nullptr;
  b2Body* own_body_ = nullptr;  // the static body of a collider without a rigidbody
  std::vector<b2Fixture*> fixtures_;
  Vec2 synced_position_;
  float synced_rotation_ = 0;
  int layer_ = 0;
  bool is_trigger_ = false;
  Vec2 offset_;
  PhysicsMaterial2D material_;
};

}  // namespace Platform
