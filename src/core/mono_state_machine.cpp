#include "core/mono_state_machine.h"

#include "platform/format.h"
#include "platform/log.h"

namespace Client::Base {

void MonoStateMachine::SetTempStateList(std::vector<MonoState<>*> states) {
  temp_state_list_.clear();
  for (MonoState<>* state : states) temp_state_list_.emplace_back(state);
}

void MonoStateMachine::AddTempState(MonoState<>* state) { temp_state_list_.emplace_back(state); }

void MonoStateMachine::Init() {
  std::vector<MonoState<>*> registered;
  registered.reserve(temp_state_list_.size());
  for (const StateRef& ref : temp_state_list_) {
    MonoState<>* state = ref.get();
    if (!state) continue;
    const int type = state->Type();
    if (const auto it = state_group_.find(type); it != state_group_.end() && it->second && it->second.get() != state) {
      // A second state of one type could never be reached; keep the first, hide this one.
      Platform::Log::Warning(Platform::Format("Duplicate state {0}", type));
      state->SetActive(false);
      continue;
    }
    state_group_[type] = ref;
    state->Init();
    state->SetActive(false);
    registered.push_back(state);
  }
  // Handles: a StateActive may destroy another state (it then goes at the frame's end,
  // but stays callable until then).
  for (MonoState<>* state : registered) state->StateActive();
}

void MonoStateMachine::UnInit() {
  if (MonoState<>* current = curr_state_.get()) {
    current->StateLeave();
    current->SetActive(false);
  }
  curr_state_ = nullptr;
  state_group_.clear();
}

void MonoStateMachine::Reset() {
  if (MonoState<>* current = curr_state_.get()) {
    current->StateLeave();
    current->SetActive(false);
  }
  prev_state_ = nullptr;
  curr_state_ = nullptr;
  next_state_ = nullptr;
}

void MonoStateMachine::MoveFrame() {
  if (next_state_) Switch();
  if (MonoState<>* current = curr_state_.get()) current->StateMoveFrame();
}

void MonoStateMachine::SetNextState(int state_type, bool immediate) {
  const auto it = state_group_.find(state_type);
  if (it == state_group_.end() || !it->second) {
    Platform::Log::Warning(Platform::Format("Not found state {0}", state_type));
    return;
  }
  next_state_ = it->second;
  // Only nested requests pile up here: each call resets the count on its way out.
  if (++loop_count_ >= kLoopLimit) Platform::Log::Warning("Unlimit loop");
  if (immediate) Switch();
  loop_count_ = 0;
}

void MonoStateMachine::Switch() {
  if (MonoState<>* leaving = curr_state_.get()) {
    leaving->StateLeave();
    leaving->SetActive(false);
  }
  // Read after StateLeave: a request made while leaving decides where the machine goes.
  prev_state_ = curr_state_;
  curr_state_ = next_state_;
  next_state_ = nullptr;
  if (MonoState<>* entering = curr_state_.get()) {
    entering->SetActive(true);
    entering->StateEnter();
  }
}

MonoState<>* MonoStateMachine::GetState(int state_type) const {
  const auto it = state_group_.find(state_type);
  return it == state_group_.end() ? nullptr : it->second.get();
}

bool MonoStateMachine::IsType(const StateRef& state, int state_type) {
  const MonoState<>* s = state.get();
  return s && s->Type() == state_type;
}

void MonoStateMachine::Update() {
  if (use_mono_update_) MoveFrame();
}

}  // namespace Client::Base
