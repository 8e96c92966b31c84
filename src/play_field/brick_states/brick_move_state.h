#pragma once
// One row down: the record takes the new row at once, the picture slides there.
#include "play_field/brick_states/brick_state.h"

namespace Client::Object {

class BrickMoveState final : public BrickState {
 public:
  static constexpr float kDuration = 0.3f;

  int Type() const override { return static_cast<int>(BrickStateType::Move); }
  bool isDone() const { return nextable_; }

  void StateEnter() override;
  void StateLeave() override { nextable_ = false; }
  void StateMoveFrame() override;

 private:
  bool nextable_ = false;
};

}  // namespace Client::Object
