#pragma once
// The "CI" splash sub scene: the splash picture (the game's name over the background, on a
// canvas of its own above the screens) and the splash sequence: CIManager, CIFSM and its
// two states. The main state CI loads it; the start-up does not select that state.
namespace Platform {
class Engine;
}
namespace Client::Scene::CI {
class CIFSM;
class CIManager;
}  // namespace Client::Scene::CI

namespace Client::Scenes {

inline constexpr const char* kCISceneName = "CI";

struct CISceneObjects {
  Scene::CI::CIManager* manager = nullptr;
  Scene::CI::CIFSM* fsm = nullptr;
};

CISceneObjects BuildCIScene(Platform::Engine& engine);

// Registers "CI" with the scene registry.
void RegisterCIScene();

}  // namespace Client::Scenes
