#pragma once
// A circle that moves through the field by sweeps instead of by a physics body: at every
// physics step it is carried along its velocity, cast against the colliders whose layers
// meet its own, and reflected exactly where it touches a solid one (frictionless; the
// normal speed is kept in the share of the larger bounciness of the two). It is never in
// Box2D's broad phase, so any number of circles cost each other nothing, and they never
// meet one another.
//
// What it meets it reports like a body would, after the step and in the order met along
// its path: OnCollisionEnter2D when it begins to touch a solid collider, OnTriggerEnter2D
// when it begins to overlap a trigger. Only the circle's own object hears: the colliders
// it meets are the static field (walls, floor, bricks), which it treats as standing still
// and never pushes. The Collision2D it gets has no collider or body of its own.
//
// The circle follows the object's transform: a move made by game code between steps is a
// teleport (nothing in between is met). It takes part while its object is active, the
// component enabled and `simulated` is on; with it off the circle stays where the game
// puts it and meets nothing.
#include <cstddef>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"

class b2Fixture;

namespace Platform {

class Collider2D;
class PhysicsWorld;

class SweptCircle2D final : public Component {
 public:
  ~SweptCircle2D() override;

  // In the object's local units; the world radius takes the larger of the lossy scale's x
  // and y, as a circle collider does.
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float worldRadius() const;

  // World units per second.
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
  // Share of the world's gravity that pulls the circle.
  float gravityScale() const { return gravity_scale_; }
  void SetGravityScale(float scale) { gravity_scale_ = scale; }
  // Restitution: 1 keeps the whole normal speed in a bounce. A pair takes the larger value
  // of the circle's and the collider's.
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  bool simulated() const { return simulate_; }
  void SetSimulated(bool simulated);
  // Taking part in the physics now.
  bool isSimulating() const { return world_ && simulate_ && isActiveAndEnabled(); }

  // Colliders that the circle touched (solid) or overlapped (trigger) at the end of the last
  // step: meeting one of them again continues that contact instead of beginning one.
  std::size_t contactCount() const { return contacts_.size(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;

  static constexpr std::size_t kContactRoom = 4;
  struct Contact {
    Handle<Collider2D> collider;
    const b2Fixture* fixture = nullptr;
    int child = 0;
  };

  void Leave();
  // Forgets the contacts: the circle was put somewhere new.
  void Teleported();

  PhysicsWorld* world_ = nullptr;
  std::size_t slot_ = 0;  // its place in the world's list of circles
  float radius_ = 0.5f;
  Vec2 velocity_;
  float gravity_scale_ = 1;
  float bounciness_ = 1;
  bool simulate_ = true;
  // Where the last step left the circle; a transform elsewhere means the game moved it.
  Vec2 stepped_position_;
  bool stepped_ = false;
  std::vector<Contact> contacts_;
};

}  // namespace Platform
