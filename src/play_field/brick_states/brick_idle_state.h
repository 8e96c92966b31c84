#pragma once
// At rest on its tile.
#include "play_field/brick_states/brick_state.h"

namespace Client::Object {

class BrickIdleState final : public BrickState {
 public:
  int Type() const override { return static_cast<int>(BrickStateType::Idle); }
  void StateEnter() override;
};

}  // namespace Client::Object
