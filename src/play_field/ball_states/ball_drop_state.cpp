#include "play_field/ball_states/ball_drop_state.h"

#include "platform/time.h"
#include "play_field/ball_states/ball_flight_guard.h"

namespace Client::Object {

void BallDropState::StateEnter() {
  BallObject* ball = owner();
  if (!ball) return;
  landed_ = false;
  start_time_ = Platform::Time::time();
  ball->onCollisionFloor.Add(this, &BallDropState::OnCollisionFloor);
  ball->ChangeLayer("Ball_Drop");
  ball->ChangeAlpha(kAlpha);
  ball->EnableGravity(false);
  // Carried by the physics step itself, so the fall keeps pace with the contact that ends it:
  // 5 units a second of game time, one step's share at every step.
  ball->EnablePhysics(true);
  ball->SetVelocity({0, -speed_});
  ball->SetStopped(false);
}

void BallDropState::StateLeave() {
  BallObject* ball = owner();
  if (!ball) return;
  ball->RestoreLayer();
  ball->RestoreColor();
  ball->onCollisionFloor.Remove(this, &BallDropState::OnCollisionFloor);
}

void BallDropState::StateMoveFrame() {
  BallObject* ball = owner();
  if (ball && !landed_) BallFlightGuard::LandIfLost(*ball, start_time_);
}

void BallDropState::OnCollisionFloor(Ball*) {
  // It waits on the floor for its Revert at the next frame rather than sinking into it.
  landed_ = true;
  if (BallObject* ball = owner()) {
    ball->SetVelocity({0, 0});
    ball->SetNextState(BallStateType::Revert);
  }
}

}  // namespace Client::Object
