#pragma once
// At rest at the launch point, hidden, waiting for the next volley.
#include "play_field/ball_states/ball_state.h"

namespace Client::Object {

class BallIdleState final : public BallState {
 public:
  int Type() const override { return static_cast<int>(BallStateType::Idle); }
  void StateEnter() override;
};

}  // namespace Client::Object
