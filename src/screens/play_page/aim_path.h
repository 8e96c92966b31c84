#pragma once
// Where a ball launched along the aim would first bounce: a circle of the ball's radius cast
// from the launch point through the play field's colliders that a flying ball meets. The
// aiming guide draws the stretch from the launch point to that bounce.
#include "platform/math.h"
#include "platform/physics/physics_layers.h"

namespace Client::UI {

struct AimPath {
  Platform::Vec2 start;
  Platform::Vec2 end;     // the ball's centre as it touches what it meets first
  Platform::Vec2 normal;  // the surface it meets there; zero when nothing was met
  bool hit = false;
  // The way the drawn stretch goes: the aim, or, when the ball starts against a wall and
  // is aimed into it, the aim mirrored off that wall (where the ball really goes first).
  Platform::Vec2 direction;
};

// `direction` need not be unit length; the zero vector gives an empty path at `start`. With
// nothing in the way the path ends `max_distance` along the aim. A ball touching a wall
// at the start and aimed into it bounces at once: the path is the one after that bounce.
AimPath TraceAim(Platform::Vec2 start, Platform::Vec2 direction, float ball_radius, float max_distance,
                 Platform::LayerMask mask);

// What a flying ball collides with, less the floor: the aim always points upward, and the
// launch point sits on the floor line, where a cast could touch it at once.
Platform::LayerMask AimLayerMask();

}  // namespace Client::UI
