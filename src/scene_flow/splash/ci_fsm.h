#pragma once
// Owner of the splash sequence's machine; its changes happen at once.
#include "core/mono_cache.h"
#include "core/state_machine_owner.h"
#include "scene_flow/splash/ci_fsm_type.h"

namespace Client::Scene::CI {

class CIFSM : public Base::MonoCache, public Base::StateMachineOwner<FSMType, Base::StateRequest::Immediate> {
 public:
  inline static CIFSM* instance = nullptr;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace Client::Scene::CI
