#pragma once
// A state of a MonoStateMachine. States are components: a state's object is active only
// while the state is current, so whatever hangs under it is seen only in that state.
//
// Two flavours share the name:
//   MonoState<>   a state of which every owner has its own set (a ball's, a brick's);
//   MonoState<T>  a state of which one instance is loaded, reachable through its class:
//                 class LobbyState : public MonoState<LobbyState> { ... };
//                 LobbyState::Instance()->...
#include "core/mono_cache.h"
#include "platform/log.h"

namespace Client::Base {

template <typename T = void>
class MonoState;

template <>
class MonoState<void> : public MonoCache {
 public:
  // Once, when a machine registers the state.
  virtual void Init() {}
  // The state's key in its machine; each machine numbers its states with its own enum.
  virtual int Type() const = 0;
  // Once for every registered state, after the whole list has been registered.
  virtual void StateActive() = 0;
  // Right after the state has become current and its object has been shown.
  virtual void StateEnter() = 0;
  // While the state is still current, right before its object is hidden.
  virtual void StateLeave() = 0;
  // Once per step of the machine while the state is current.
  virtual void StateMoveFrame() = 0;
};

template <typename T>
class MonoState : public MonoState<void> {
 public:
  // The registered instance; when none is known yet, searched for among the loaded
  // objects, inactive ones included (a registered state sits hidden until entered).
  static T* Instance() {
    if (T* known = instance_.get()) return known;
    Platform::Log::Info("FindObjectOfType T");
    const Platform::Engine* engine = Platform::Engine::CurrentOrNull();
    instance_.Reset(engine ? engine->FindObjectOfType<T>(true) : nullptr);
    return instance_.get();
  }
  static bool IsValid() { return static_cast<bool>(instance_); }

  // A state that overrides Init calls this one too, or its class cannot find it.
  void Init() override { instance_.Reset(static_cast<T*>(this)); }

 private:
  // Weak: once the state's object is destroyed the slot reads empty again.
  inline static Platform::Handle<T> instance_;
};

}  // namespace Client::Base
