#pragma once
// Owner of the game scene's flow machine. Every change of the flow is deferred to the
// machine's next step (normally the next frame), so a button, an advertisement or a
// service answer never changes state in the middle of another state's step.
#include "core/mono_cache.h"
#include "core/state_machine_owner.h"
#include "scene_flow/game/fsm_type.h"

namespace Client::Scene::Game {

// The scene sets it up with the machine of the five states.
class GameFSM : public Base::MonoCache, public Base::StateMachineOwner<FSMType, Base::StateRequest::Deferred> {
 public:
  inline static GameFSM* instance = nullptr;

  void Awake() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace Client::Scene::Game
