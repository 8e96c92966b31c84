/*
 * Brings a ball to rest: hidden, without gravity and marked as stopped.
 */
#include "play_field/ball_states/ball_idle_state.h"

namespace Client::Object {

void BallIdleState::StateEnter() {
  BallObject* ball = owner();
  if (!ball) return;
  ball->SetActive(false);
  ball->EnableGravity(false);
  ball->SetStopped(true);
}

}  // namespace Client::Object
