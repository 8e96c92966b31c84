#pragma once
// The one state machine of the game. Its states are components (MonoState<>) supplied by
// the scene; the owner steps the machine once per frame and requests changes by type
// number, entered either inside the request or at the start of the next step.
//
// Owners call Init() once, then SetNextState for the first state, then MoveFrame() every
// frame, and UnInit() when torn down; Init() may follow UnInit() again.
#include <map>
#include <vector>

#include "core/mono_cache.h"
#include "core/mono_state.h"

namespace Client::Base {

class MonoStateMachine : public MonoCache {
 public:
  // Nested immediate requests at which the machine reports an endless hand-over.
  static constexpr int kLoopLimit = 1000;

  // Stepped by its owner: the frame has no Update of it to call (see SetUseMonoUpdate).
  MonoStateMachine() { SetUpdateWanted(false); }

  // The states to register, in order (the scene's list).
  void SetTempStateList(std::vector<MonoState<>*> states);
  void AddTempState(MonoState<>* state);
  const std::vector<Platform::Handle<MonoState<>>>& tempStateList() const { return temp_state_list_; }

  // Registers the list: each state is keyed by its Type, initialised and hidden, then
  // every registered state gets StateActive. No state becomes current.
  void Init();
  // Leaves the current state and empties the registry; prev and next states stay.
  void UnInit();
  // Enters a requested state, then steps the current one.
  virtual void MoveFrame();
  // Requests a state; with `immediate` the switch happens inside the call. An unknown
  // type is ignored with a warning.
  virtual void SetNextState(int state_type, bool immediate);
  // Leaves the current state and forgets all three; the registry stays.
  void Reset();

  MonoState<>* GetState(int state_type) const;
  template <typename T>
  T* GetState(int state_type) const { return dynamic_cast<T*>(GetState(state_type)); }

  bool IsPrevStateType(int state_type) const { return IsType(prev_state_, state_type); }
  bool IsCurrStateType(int state_type) const { return IsType(curr_state_, state_type); }
  bool IsNextStateType(int state_type) const { return IsType(next_state_, state_type); }

  MonoState<>* prevState() const { return prev_state_.get(); }
  MonoState<>* currState() const { return curr_state_.get(); }
  MonoState<>* nextState() const { return next_state_.get(); }
  std::size_t stateCount() const { return state_group_.size(); }

  // When set, the machine steps itself every frame. Every owner of the game steps its
  // machine itself, so a machine with this set would be stepped twice.
  bool useMonoUpdate() const { return use_mono_update_; }
  void SetUseMonoUpdate(bool use) {
    use_mono_update_ = use;
    SetUpdateWanted(use);
  }

 protected:
  void Update() override;

 private:
  using StateRef = Platform::Handle<MonoState<>>;
  static bool IsType(const StateRef& state, int state_type);
  void Switch();

  std::map<int, StateRef> state_group_;
  StateRef prev_state_;
  StateRef curr_state_;
  StateRef next_state_;
  bool use_mono_update_ = false;
  std::vector<StateRef> temp_state_list_;
  int loop_count_ = 0;
};

}  // namespace Client::Base
