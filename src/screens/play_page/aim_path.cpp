/*
 * Finds the ball's first contact along the aim with one physics cast, and builds the layer mask
 * for that cast from the collision settings.
 */
#include "screens/play_page/aim_path.h"

#include "platform/physics/physics2d.h"

namespace Client::UI {

AimPath TraceAim(Platform::Vec2 start, Platform::Vec2 direction, float ball_radius, float max_distance,
                 Platform::LayerMask mask) {
  AimPath path{start, start, {}, false};
  const Platform::Vec2 dir = direction.Normalized();
  if (dir.SqrLength() == 0 || max_distance <= 0) return path;
  // Without a positive radius there is no circle to cast, so a thin ray is used.
  const Platform::RaycastHit2D hit = ball_radius > 0
                                         ? Platform::Physics2D::CircleCast(start, ball_radius, dir, max_distance, mask)
                                         : Platform::Physics2D::Raycast(start, dir, max_distance, mask);
  if (!hit) {
    path.end = start + dir * max_distance;
    return path;
  }
  path.end = hit.centroid;
  path.normal = hit.normal;
  path.hit = true;
  return path;
}

Platform::LayerMask AimLayerMask() {
  const int ball = Platform::PhysicsLayers::NameToLayer("Ball");
  const int floor = Platform::PhysicsLayers::NameToLayer("Floor");
  Platform::LayerMask mask =
      ball >= 0 ? Platform::Physics2D::GetLayerCollisionMask(ball) : Platform::kDefaultRaycastLayers;
  // The test matters: a missing layer gives a negative index, which must not be used as a shift
  // count. A floor on layer 3 would clear the bit worth 8.
  if (floor >= 0) mask &= ~(Platform::LayerMask{1} << floor);
  return mask;
}

}  // namespace Client::UI
