#pragma once
// A ball gained from a ball brick: it sinks straight down, half transparent and passing
// through everything but the floor, then goes home like a landed ball.
#include "play_field/ball_states/ball_state.h"

namespace Client::Object {

class Ball;

class BallDropState final : public BallState {
 public:
  static constexpr float kAlpha = 0.3f;

  int Type() const override { return static_cast<int>(BallStateType::Drop); }
  // World units per second of game time.
  float speed() const { return speed_; }

  void StateEnter() override;
  void StateLeave() override;
  void StateMoveFrame() override;

 private:
  void OnCollisionFloor(Ball* ball);

  float speed_ = 5.f;
  bool landed_ = false;
  double start_time_ = 0;
};

}  // namespace Client::Object
