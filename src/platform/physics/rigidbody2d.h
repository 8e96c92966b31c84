#pragma once
// A physics body on a GameObject. Colliders on the object and its descendants are its
// shapes. The body and the object's transform follow each other: when game code moves the
// object, the body is teleported there before the next step; after a step, a moving body
// writes its position and rotation back to the object. The body takes part in physics
// only while its object is active (and the component enabled).
//
// Settings made before the component wakes (AddComponentWith) are the body's initial
// values; later ones apply at once.
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

class b2Body;

namespace Platform {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class RigidbodyConstraints2D : std::uint32_t { None = 0, FreezeRotation = 4 };

class Rigidbody2D final : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);

  // World units per second.
  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degrees_per_second);

  // Share of the world's gravity that pulls this body.
  float gravityScale() const { return gravity_scale_; }
  void SetGravityScale(float scale);

  // Continuous collision against other moving bodies too (fast balls), and never asleep.
  bool isBullet() const { return bullet_; }
  void SetBullet(bool bullet);

  // Kilograms; the colliders' shapes only decide the centre and the spread of the mass.
  float mass() const { return mass_; }
  void SetMass(float mass);

  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angular_drag_; }
  void SetAngularDrag(float drag);

  RigidbodyConstraints2D constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints2D constraints);
  bool freezeRotation() const { return constraints_ == RigidbodyConstraints2D::FreezeRotation; }
  void SetFreezeRotation(bool freeze) {
    SetConstraints(freeze ? RigidbodyConstraints2D::FreezeRotation : RigidbodyConstraints2D::None);
  }

  // The body's own pose (the object's until the body exists).
  Vec2 position() const;
  float rotation() const;  // degrees
  bool IsAwake() const;
  void WakeUp();
  // Taking part in the simulation now.
  bool simulated() const;

  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }
  b2Body* body() const { return body_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Collider2D;
  friend class PhysicsWorld;

  void ReleaseBody();
  void ApplyMass();
  void Attach(Collider2D* collider);
  void Detach(Collider2D* collider);
  // Puts the body where the object is and remembers that pose as synced.
  void TeleportToObject();

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;
  // The object's pose as last written to or read from the body; a difference means the
  // game moved the object.
  Vec2 synced_position_;
  float synced_rotation_ = 0;
  // Where a bullet was when the step began, and where it bounced during it (sweeps of
  // trigger colliders, which Box2D does not sweep).
  Vec2 step_start_;
  std::vector<Vec2> step_bounces_;

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  Vec2 velocity_;
  float angular_velocity_ = 0;
  float gravity_scale_ = 1;
  bool bullet_ = false;
  float mass_ = 1;
  float drag_ = 0;
  float angular_drag_ = 0.05f;
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
};

}  // namespace Platform
