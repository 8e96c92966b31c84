#pragma once
// What every owner of a state machine does with it, with the states named by the owner's
// own enum: the scene hands it the machine, and it steps the machine and asks it for states.
// The machine is a component of its own; once it is destroyed every call does nothing (or
// finds nothing).
#include "core/mono_state.h"
#include "core/mono_state_machine.h"
#include "platform/handle.h"

namespace Client::Base {

// Whether the owner's state requests switch inside the call or at the machine's next step.
enum class StateRequest { Deferred, Immediate };

template <typename StateType, StateRequest kRequest>
class StateMachineOwner {
 public:
  // Scene set-up: the machine with its list of states.
  void SetStateMachine(MonoStateMachine* machine) { machine_.Reset(machine); }
  MonoStateMachine* stateMachine() const { return machine_.get(); }

  void Init() {
    if (MonoStateMachine* machine = machine_.get()) machine->Init();
  }
  void UnInit() {
    if (MonoStateMachine* machine = machine_.get()) machine->UnInit();
  }
  void MoveFrame() {
    if (MonoStateMachine* machine = machine_.get()) machine->MoveFrame();
  }
  void SetNextState(StateType type) {
    if (MonoStateMachine* machine = machine_.get())
      machine->SetNextState(static_cast<int>(type), kRequest == StateRequest::Immediate);
  }
  bool IsCurrState(StateType type) const {
    const MonoStateMachine* machine = machine_.get();
    return machine && machine->IsCurrStateType(static_cast<int>(type));
  }
  MonoState<>* GetState(StateType type) const {
    const MonoStateMachine* machine = machine_.get();
    return machine ? machine->GetState(static_cast<int>(type)) : nullptr;
  }
  template <typename T>
  T* GetState(StateType type) const {
    return dynamic_cast<T*>(GetState(type));
  }

 protected:
  ~StateMachineOwner() = default;

 private:
  Platform::Handle<MonoStateMachine> machine_;
};

}  // namespace Client::Base
