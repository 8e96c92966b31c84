#pragma once
// The "Game" sub scene: the camera fitted to the design area, the play field (tile grid,
// walls and floor pinned to the design area's edges, roots, managers), the turn rules with
// their five states, and the game flow (GameManager, GameFSM and its five states), with
// the physics the balls expect.
//
// World layout: one tile is one world unit, 96 design pixels, in a 720 x 1280 design area;
// the 7 x 9 grid is centred on the origin, so the camera, centred there too, shows 7.5 x
// 13.3 units with a band above and below the field for the play page's counters.
#include "platform/math.h"

namespace Platform {
class Camera;
class Engine;
class GameObject;
}  // namespace Platform

namespace Client::Base {
class Resolution;
}
namespace Client::Rule {
class GameRule;
}
namespace Client::Scene::Game {
class GameFSM;
class GameManager;
}  // namespace Client::Scene::Game

namespace Client::Scenes {

inline constexpr const char* kGameSceneName = "Game";

// The design area and its scale.
inline constexpr Platform::Vec2 kDesignSize{720, 1280};
inline constexpr float kPixelsPerUnit = 96;

struct GameSceneObjects {
  Platform::GameObject* root = nullptr;
  Platform::Camera* camera = nullptr;
  Base::Resolution* resolution = nullptr;
  Rule::GameRule* game_rule = nullptr;
  Scene::Game::GameManager* game_manager = nullptr;
  Scene::Game::GameFSM* game_fsm = nullptr;
};

// Builds the scene's objects in the engine (inside a scene builder, or for a test inside
// Engine::Build). Registers the play field's templates if needed.
GameSceneObjects BuildGameScene(Platform::Engine& engine);

// Registers "Game" with the scene registry, and the play field's templates.
void RegisterGameScene();

}  // namespace Client::Scenes
