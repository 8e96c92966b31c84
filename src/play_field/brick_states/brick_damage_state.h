#pragma once
// A hit that leaves hit points: the picture pulses.
#include "play_field/brick_states/brick_state.h"

namespace Client::Object {

class BrickDamageState final : public BrickState {
 public:
  static constexpr float kPulseScale = 0.9f;
  static constexpr float kHalfPulse = 0.05f;

  int Type() const override { return static_cast<int>(BrickStateType::Damage); }
  bool isDone() const { return nextable_; }

  void StateEnter() override;
  void StateLeave() override { nextable_ = false; }
  void StateMoveFrame() override;

 private:
  bool nextable_ = false;
};

}  // namespace Client::Object
