#include "screens/play_page/aim_path.h"

#include <algorithm>

#include "platform/physics/physics2d.h"

namespace Client::UI {

namespace {

AimPath Cast(Platform::Vec2 start, Platform::Vec2 dir, float ball_radius, float max_distance,
             Platform::LayerMask mask) {
  AimPath path{start, start, {}, false, dir};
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

}  // namespace

AimPath TraceAim(Platform::Vec2 start, Platform::Vec2 direction, float ball_radius, float max_distance,
                 Platform::LayerMask mask) {
  const Platform::Vec2 dir = direction.Normalized();
  if (dir.SqrLength() == 0 || max_distance <= 0) return AimPath{start, start, {}, false, dir};
  const AimPath path = Cast(start, dir, ball_radius, max_distance, mask);
  // Met at once: the ball starts against what it meets (a side wall).
  const float at_once = std::max(ball_radius * 0.1f, 1e-3f);
  if (!path.hit || (path.end - start).Length() > at_once) return path;
  // Which side wall it is: a cast that starts touching reports no usable surface.
  Platform::Vec2 normal{};
  for (const float side : {-1.f, 1.f}) {
    const Platform::RaycastHit2D wall =
        Platform::Physics2D::Raycast(start, {side, 0}, ball_radius + 2 * at_once, mask);
    if (wall && side * dir.x > 0) normal = wall.normal;
    if (wall && normal.SqrLength() == 0) normal = wall.normal;
  }
  if (normal.SqrLength() == 0) return path;
  // Aimed away from it, the ball leaves it; aimed into it, the ball bounces off where it
  // stands. Either way the path is cast again from just clear of the wall.
  const float into = dir.x * normal.x + dir.y * normal.y;
  const Platform::Vec2 way = into >= 0 ? dir : (dir - normal * (2 * into)).Normalized();
  AimPath after = Cast(start + way * at_once, way, ball_radius, max_distance, mask);
  after.start = start;
  // Turned back into something at once again (a corner): keep the plain cast.
  return (after.end - start).Length() > 2 * at_once ? after : path;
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
