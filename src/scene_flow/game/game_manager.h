#pragma once
// The entry object of the "Game" sub scene. The main state initialises it once the scene
// has loaded and steps it every frame; it opens the flow in the lobby.
#include "core/mono_cache.h"

namespace Client::Scene::Game {

class GameManager : public Base::MonoCache {
 public:
  inline static GameManager* instance = nullptr;

  // Registers the flow's states; the lobby follows at the flow's next step.
  void Init();
  void UnInit();
  void MoveFrame();

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace Client::Scene::Game
