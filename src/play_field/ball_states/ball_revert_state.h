#pragma once
// Going home: the ball jumps onto the launch line and glides to the launch point, covering
// a share of the remaining distance at every physics step, then comes to rest.
#include "platform/math.h"
#include "platform/routine.h"
#include "play_field/ball_states/ball_state.h"

namespace Client::Object {

class BallRevertState final : public BallState {
 public:
  // Closer than this to the target, the ball is put on it exactly.
  static constexpr float kSnapDistance = 0.05f;

  int Type() const override { return static_cast<int>(BallStateType::Revert); }
  Platform::Vec3 targetPos() const { return target_pos_; }
  // Share of the remaining distance covered per physics step.
  float speed() const { return speed_; }
  bool isDone() const { return nextable_; }

  // Makes room for every ball of the field gliding home at once.
  void Init() override;
  void StateEnter() override;
  void StateLeave() override;
  void StateMoveFrame() override;

 private:
  Platform::Routine DoRevertPos();

  Platform::Vec3 target_pos_;
  float speed_ = 0.15f;
  bool nextable_ = false;
};

}  // namespace Client::Object
