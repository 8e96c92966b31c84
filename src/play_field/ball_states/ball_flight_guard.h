#pragma once
// No ball may stay outside the field or fly for ever. A ball that has left the field's
// rectangle (tunnelled through a wall, knocked out by a bad contact) or that has been in
// the air far longer than any real path takes (an endless level bounce) is landed: it is
// put back inside the field above where it was and reported as touching the floor, so the
// turn rules treat it like any landing (the first one still moves the launcher, to a point
// that is inside the field) and its state sends it home.
namespace Client::Object {

class BallObject;

class BallFlightGuard {
 public:
  BallFlightGuard() = delete;
  // True when the ball was landed. `flight_started` is the game time at take-off.
  static bool LandIfLost(BallObject& ball, double flight_started);
};

}  // namespace Client::Object
