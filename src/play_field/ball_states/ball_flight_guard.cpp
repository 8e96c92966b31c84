/*
 * Checks a flying or dropping ball when its state steps and, once it counts as lost, stops it and
 * raises the same event as a real floor contact.
 */
#include "play_field/ball_states/ball_flight_guard.h"

#include <algorithm>
#include <cmath>

#include "platform/format.h"
#include "platform/log.h"
#include "platform/physics/swept_circle2d.h"
#include "platform/time.h"
#include "play_field/ball_manager.h"
#include "play_field/ball_object.h"

namespace Client::Object {

bool BallFlightGuard::LandIfLost(BallObject& ball, double flight_started) {
  const BallManager* manager = BallManager::instance;
  if (!manager) return false;
  const auto bounds = manager->fieldBounds();
  Platform::Vec3 p = ball.position();
  // With no bounds known, only the time limit can land a ball, and it stays where it is.
  const bool outside = bounds && !bounds->Contains(p.xy(), BallManager::kOutOfFieldMargin);
  const bool too_long = Platform::Time::time() - flight_started > manager->maxFlightSeconds();
  if (!outside && !too_long) return false;

  Platform::Log::Warning(Platform::Format("[Ball] ball {0} {1} at ({2}, {3}); it lands there",
                                          ball.owner() ? ball.owner()->uniqueID() : 0,
                                          outside ? "left the field" : "flew too long", p.x, p.y));
  if (bounds) {
    const Platform::SweptCircle2D* circle = ball.body();
    const float radius = circle ? circle->worldRadius() : 0.f;
    const float lo_x = bounds->min.x + radius, hi_x = bounds->max.x - radius;
    // Leaves room for the radius: in a field from -3.5 to 3.5, a ball of radius 0.25 at 4.2 goes
    // back to 3.25. A field narrower than the ball gives its centre.
    p.x = lo_x <= hi_x ? std::clamp(p.x, lo_x, hi_x) : (bounds->min.x + bounds->max.x) * 0.5f;
    p.y = std::clamp(p.y, bounds->min.y + radius, std::max(bounds->min.y + radius, bounds->max.y - radius));
    ball.SetPosition(p);
  }
  ball.SetVelocity({0, 0});
  // The state's own handler hears this and asks for Revert.
  ball.onCollisionFloor.Raise(ball.owner());
  return true;
}

}  // namespace Client::Object
