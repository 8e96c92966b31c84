#pragma once
// Owner of the main state machine: the splash flow and the game flow. The main state
// always changes at once.
#include "core/mono_cache.h"
#include "core/mono_state_machine.h"
#include "scene_flow/main/fsm_type.h"

namespace Client::Scene::Main {

class MainFSM : public Base::MonoCache {
 public:
  static MainFSM* instance;

  void Init();
  void UnInit();
  void MoveFrame();
  void SetNextState(FSMType type);
  template <typename T>
  T* GetState(FSMType type) const {
    return state_machine_ ? state_machine_->GetState<T>(static_cast<int>(type)) : nullptr;
  }

  // Scene set-up: the machine with its list of states.
  void SetStateMachine(Base::MonoStateMachine* machine) { state_machine_ = machine; }
  Base::MonoStateMachine* stateMachine() const { return state_machine_.get(); }

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

 private:
  Platform::Handle<Base::MonoStateMachine> state_machine_;
};

}  // namespace Client::Scene::Main
