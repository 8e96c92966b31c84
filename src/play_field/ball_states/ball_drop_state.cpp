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
  ball->SetVelocity({0, 0});
  ball->SetStopped(false);
  StartCoroutine(Sink());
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

Platform::Routine BallDropState::Sink() {
  // Moved at the physics steps, so the fall keeps pace with the contacts that end it.
  while (!landed_) {
    co_await Platform::WaitForFixedUpdate{};
    if (landed_) break;
    if (BallObject* ball = owner())
      ball->SetPosition(ball->position() + Platform::Vec3{0, -1, 0} * (speed_ * Platform::Time::fixedDeltaTime()));
  }
}

void BallDropState::OnCollisionFloor(Ball*) {
  // It waits on the floor for its Revert at the next frame rather than sinking into it.
  landed_ = true;
  if (BallObject* ball = owner()) ball->SetNextState(BallStateType::Revert);
}

}  // namespace Client::Object
