#pragma once
// The entry object of the "CI" splash sub scene: the main state initialises it once the
// scene has loaded, steps it every frame and shuts it down when it is left.
#include "core/mono_cache.h"

namespace Client::Scene::CI {

class CIManager : public Base::MonoCache {
 public:
  inline static CIManager* instance = nullptr;

  // Registers the splash states and enters the first at once.
  void Init();
  void UnInit();
  void MoveFrame();

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace Client::Scene::CI
