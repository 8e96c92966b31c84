#pragma once
// The aims a launcher accepts: within 85 degrees of straight up. The turn rules aim towards
// the finger with it; the play page turns the aim by keys within the same limit.
#include "platform/math.h"

namespace Client::Object {

// The widest accepted angle between the aim and straight up.
inline constexpr float kMaxAimAngleDegrees = 85.f;

// The aim from `launch_pos` towards `target` in the field's plane: a unit vector within
// kMaxAimAngleDegrees of straight up, else the zero vector.
Platform::Vec3 AimTowards(Platform::Vec3 launch_pos, Platform::Vec3 target);

}  // namespace Client::Object
