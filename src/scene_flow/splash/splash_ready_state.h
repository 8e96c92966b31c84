#pragma once
// The splash's first state: it hands over to the wait at once.
#include "core/mono_state.h"
#include "scene_flow/splash/ci_fsm_type.h"

namespace Client::Scene::CI::FSM {

class ReadyState : public Base::MonoState<ReadyState> {
 public:
  int Type() const override { return static_cast<int>(FSMType::Ready); }
  void StateActive() override {}
  void StateEnter() override;
  void StateLeave() override {}
  void StateMoveFrame() override {}
};

}  // namespace Client::Scene::CI::FSM
