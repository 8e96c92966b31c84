/*
 * Launches the ball, has the guard watch its flight on each step and asks for Revert at the floor.
 * The floor subscription lasts from enter to leave.
 */
#include "play_field/ball_states/ball_move_state.h"

#include "platform/time.h"
#include "play_field/ball_states/ball_flight_guard.h"

namespace Client::Object {

void BallMoveState::StateEnter() {
  BallObject* ball = owner();
  if (!ball) return;
  ball->onCollisionFloor.Add(this, &BallMoveState::OnCollisionFloor);
  ball->EnablePhysics(true);
  // The direction is read only here, so it must be set before the state is entered; its length
  // scales the launch speed.
  ball->SetVelocity(Platform::Vec2{direction_.x, direction_.y} * ball->speed());
  ball->EnableGravity(true);
  take_off_time_ = Platform::Time::time();
  ball->SetStopped(false);
}

void BallMoveState::StateLeave() {
  if (BallObject* ball = owner()) ball->onCollisionFloor.Remove(this, &BallMoveState::OnCollisionFloor);
}

void BallMoveState::StateMoveFrame() {
  BallObject* ball = owner();
  // Only until the floor has been touched: after that the ball waits for its Revert.
  if (ball && !ball->stateMachine()->nextState()) BallFlightGuard::LandIfLost(*ball, take_off_time_);
}

void BallMoveState::OnCollisionFloor(Ball*) {
  BallObject* ball = owner();
  if (!ball) return;
  // Stopped at once, as Revert is not entered until the machine's next step.
  ball->SetVelocity({0, 0});
  ball->SetNextState(BallStateType::Revert);
}

}  // namespace Client::Object
