/*
 * Gives game code one set of static calls for gravity, layer collisions, trigger queries and
 * casts, so that callers need no world object of their own. The class declares no state, so
 * whatever these calls set is held elsewhere.
 */
#pragma once
// Static access to the running engine's physics, in the shape game code expects.
#include <limits>

#include "platform/math.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/physics_layers.h"

namespace Platform {

class Physics2D {
 public:
  // As a cast distance, infinity means as far as the physics allows: PhysicsWorld shortens it to
  // kMaxQueryDistance, 10000 units.
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static Vec2 gravity();
  static void SetGravity(Vec2 gravity);

  static void IgnoreLayerCollision(int layer_a, int layer_b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer_a, int layer_b);
  static LayerMask GetLayerCollisionMask(int layer);
  static void SetLayerCollisionMask(int layer, LayerMask mask);

  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                              LayerMask layer_mask = kDefaultRaycastLayers);
  static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = kInfinity,
                                 LayerMask layer_mask = kDefaultRaycastLayers);
};

}  // namespace Platform
