#pragma once
// The last hit (or no row left below): the collider goes at once, the picture grows while
// it fades out, and then the manager removes the brick.
#include "play_field/brick_states/brick_state.h"

namespace Client::Object {

class BrickDestroyState final : public BrickState {
 public:
  static constexpr float kDuration = 0.15f;
  static constexpr float kEndScale = 1.5f;

  int Type() const override { return static_cast<int>(BrickStateType::Destroy); }
  void StateEnter() override;
};

}  // namespace Client::Object
