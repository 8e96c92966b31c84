#include "play_field/aim.h"

#include <cmath>

namespace Client::Object {

Platform::Vec3 AimTowards(Platform::Vec3 launch_pos, Platform::Vec3 target) {
  // The field is the x-y plane; whatever depth the pointer's point has is not part of the aim.
  const Platform::Vec3 dir = Platform::Vec3{target.x - launch_pos.x, target.y - launch_pos.y, 0}.Normalized();
  if (dir == Platform::Vec3::zero()) return dir;
  const float cos_up = std::fmax(-1.f, std::fmin(1.f, dir.y));
  const float angle = std::acos(cos_up) * Platform::kRad2Deg;
  // A hair of slack so that an aim built at exactly the limit is not lost to rounding.
  return angle <= kMaxAimAngleDegrees + 1e-4f ? dir : Platform::Vec3::zero();
}

}  // namespace Client::Object
