#pragma once
// Owner of the splash sequence's machine; its changes happen at once.
#include "core/mono_cache.h"
#include "core/mono_state_machine.h"
#include "platform/handle.h"
#include "scene_flow/splash/fsm_type.h"

namespace Client::Scene::CI {

class CIFSM : public Base::MonoCache {
 public:
  inline static CIFSM* instance = nullptr;

  void SetStateMachine(Base::MonoStateMachine* machine) { state_machine_.Reset(machine); }
  Base::MonoStateMachine* stateMachine() const { return state_machine_.get(); }

  void Init();
  void UnInit();
  void MoveFrame();
  void SetNextState(FSMType type);
  template <typename T>
  T* GetState(FSMType type) const {
    const Base::MonoStateMachine* machine = state_machine_.get();
    return machine ? machine->GetState<T>(static_cast<int>(type)) : nullptr;
  }

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

 private:
  Platform::Handle<Base::MonoStateMachine> state_machine_;
};

}  // namespace Client::Scene::CI
