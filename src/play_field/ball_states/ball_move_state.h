#pragma once
// Flying: launched along `direction` at the ball's speed, then carried by the physics
// engine alone until it touches the floor.
#include "platform/math.h"
#include "play_field/ball_states/ball_state.h"

namespace Client::Object {

class Ball;

class BallMoveState final : public BallState {
 public:
  int Type() const override { return static_cast<int>(BallStateType::Move); }
  Platform::Vec3 direction() const { return direction_; }
  void SetDirection(Platform::Vec3 direction) { direction_ = direction; }

  void StateEnter() override;
  void StateLeave() override;
  void StateMoveFrame() override;

 private:
  void OnCollisionFloor(Ball* ball);

  Platform::Vec3 direction_{0, 1, 0};
  double take_off_time_ = 0;
};

}  // namespace Client::Object
