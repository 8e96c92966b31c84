#pragma once
// Owner of the main state machine: the splash flow and the game flow. The main state
// always changes at once.
#include "core/mono_cache.h"
#include "core/state_machine_owner.h"
#include "scene_flow/main/main_fsm_type.h"

namespace Client::Scene::Main {

class MainFSM : public Base::MonoCache, public Base::StateMachineOwner<FSMType, Base::StateRequest::Immediate> {
 public:
  static MainFSM* instance;

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace Client::Scene::Main
