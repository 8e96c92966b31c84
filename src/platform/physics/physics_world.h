#pragma once
// The 2D physics of one engine: a Box2D world stepped once per fixed step. One world unit
// is one Box2D metre.
//
// A step (FixedStep):
//   1. bodies whose object the game moved since the last step are teleported there
//   2. Box2D steps (bodies may not be created or destroyed meanwhile)
//   3. moving bodies write their position and rotation back to their objects
//   4. swept circles (SweptCircle2D) move, in the order they woke, against the colliders
//      where they stand after Box2D's step
//   5. contacts that began during the step are delivered, in the order Box2D found them
//      (then the swept circles' in their order, then the trigger crossings of the sweep
//      below), to the enabled components of both objects, the first shape's object first
//      (a swept circle's only to the circle's object): OnCollisionEnter2D for solid
//      contacts, OnTriggerEnter2D for trigger overlaps. An object destroyed or deactivated
//      by an earlier handler hears no more. Handlers may create and destroy bodies.
// The engine then resumes routines waiting for the step and raises onPhysicsStep, so they
// see the contacts' effects.
//
// Box2D facts that show through: a trigger overlap is found where the bodies stood when
// the step began, so it is reported one step after a ball enters; a bullet that crosses a
// trigger entirely within one step is found by our own sweep of its path. Nothing moves
// more than 2 units in a step (120 units a second at 60 steps).
#include <cstdint>
#include <memory>

#include "platform/engine_system.h"
#include "platform/math.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/physics_layers.h"

class b2World;

namespace Platform {

class Collider2D;
class Engine;
class Rigidbody2D;
class SweptCircle2D;

class PhysicsWorld final : public EngineSystem {
 public:
  // Zero gravity: the game's set-up chooses its own.
  explicit PhysicsWorld(Vec2 gravity = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The engine's world; added to the engine on first use if the set-up did not add one.
  static PhysicsWorld& Of(Engine& engine);

  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);
  int velocityIterations() const { return velocity_iterations_; }
  int positionIterations() const { return position_iterations_; }
  void SetIterations(int velocity, int position);
  // Continuous collision (swept shapes against static bodies). It costs more than half of a
  // busy step; a field whose fastest body moves less per step than its thinnest wall or
  // brick is thick can do without it.
  bool continuousPhysics() const;
  void SetContinuousPhysics(bool on);

  // ---- collision matrix (symmetric; every pair of layers meets by default)
  void IgnoreLayerCollision(int layer_a, int layer_b, bool ignore = true);
  bool GetIgnoreLayerCollision(int layer_a, int layer_b) const;
  // The layers that `layer` meets.
  LayerMask GetLayerCollisionMask(int layer) const;
  void SetLayerCollisionMask(int layer, LayerMask mask);
  bool LayersCollide(int layer_a, int layer_b) const {
    return PhysicsLayers::IsValid(layer_a) && PhysicsLayers::IsValid(layer_b) &&
           ((collision_masks_[static_cast<unsigned>(layer_a)] >> layer_b) & 1u) != 0;
  }

  // ---- queries
  // Whether queries report trigger colliders (they do by default).
  bool queriesHitTriggers() const { return queries_hit_triggers_; }
  void SetQueriesHitTriggers(bool hit) { queries_hit_triggers_ = hit; }
  // The nearest collider on a layer of `layer_mask` along the ray. Colliders that contain
  // the origin are not reported. An infinite distance is capped at kMaxQueryDistance.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layer_mask) const;
  // The same for a circle of `radius` swept along the ray; a collider that the circle
  // already overlaps at the origin is reported at distance 0.
  RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layer_mask) const;
  static constexpr float kMaxQueryDistance = 10000.f;

  // ---- stepping
  void FixedStep(float step_seconds) override;
  std::uint64_t stepCount() const { return step_count_; }
  // Inside Box2D's step, where bodies may be neither created nor destroyed.
  bool isStepping() const;
  int bodyCount() const;
  int contactCount() const;

  // The Box2D world, for the platform's own code (benchmarks, debug drawing).
  b2World& box2d();

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class SweptCircle2D;
  struct Impl;
  class ContactRecorder;

  void SyncBodiesFromObjects();
  void ReserveContacts();
  void SyncObjectsFromBodies();
  void SweepTriggers();
  void SweepCircles(float step_seconds);
  void SweepCircle(SweptCircle2D& circle, float step_seconds);
  void DeliverContacts();
  void RefilterAll();

  std::unique_ptr<Impl> impl_;
  std::uint32_t collision_masks_[kLayerCount];
  int velocity_iterations_ = 8;
  int position_iterations_ = 3;
  bool queries_hit_triggers_ = true;
  std::uint64_t step_count_ = 0;
};

}  // namespace Platform
