#pragma once
// Owner of the game scene's flow machine. Every change of the flow is deferred to the
// machine's next step (normally the next frame), so a button, an advertisement or a
// service answer never changes state in the middle of another state's step.
#include "core/mono_cache.h"
#include "core/mono_state_machine.h"
#include "platform/handle.h"
#include "scene_flow/game/fsm_type.h"

namespace Client::Scene::Game {

class GameFSM : public Base::MonoCache {
 public:
  inline static GameFSM* instance = nullptr;

  // Scene setting: the machine with the five states.
  void SetStateMachine(Base::MonoStateMachine* machine) { state_machine_.Reset(machine); }
  Base::MonoStateMachine* stateMachine() const { return state_machine_.get(); }

  void Init();
  void UnInit();
  void MoveFrame();
  void SetNextState(FSMType type);
  bool IsCurrState(FSMType type) const;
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

}  // namespace Client::Scene::Game
