/*
 * Forwards settings and queries to the physics world of the current engine. No state is kept here:
 * each call finds the world through World() and passes its arguments on unchanged.
 */
#include "platform/physics/physics2d.h"

#include "platform/engine.h"
#include "platform/physics/physics_world.h"

namespace Platform {
namespace {
// Looked up on every call instead of cached, so a call reaches the world of whichever engine is
// current at that moment.
PhysicsWorld& World() { return PhysicsWorld::Of(Engine::Current()); }
}  // namespace

Vec2 Physics2D::gravity() { return World().gravity(); }
void Physics2D::SetGravity(Vec2 gravity) { World().SetGravity(gravity); }

void Physics2D::IgnoreLayerCollision(int layer_a, int layer_b, bool ignore) {
  World().IgnoreLayerCollision(layer_a, layer_b, ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int layer_a, int layer_b) {
  return World().GetIgnoreLayerCollision(layer_a, layer_b);
}
LayerMask Physics2D::GetLayerCollisionMask(int layer) { return World().GetLayerCollisionMask(layer); }
void Physics2D::SetLayerCollisionMask(int layer, LayerMask mask) { World().SetLayerCollisionMask(layer, mask); }

bool Physics2D::queriesHitTriggers() { return World().queriesHitTriggers(); }
void Physics2D::SetQueriesHitTriggers(bool hit) { World().SetQueriesHitTriggers(hit); }

// A miss comes back as a result that reads false with a null collider, so test it before following
// its pointers.
RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layer_mask) {
  return World().Raycast(origin, direction, distance, layer_mask);
}

RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layer_mask) {
  return World().CircleCast(origin, radius, direction, distance, layer_mask);
}

}  // namespace Platform
