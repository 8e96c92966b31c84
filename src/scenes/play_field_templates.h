#pragma once
// The object templates of the play field (tile, the three bricks, ball, launcher), the
// physics set-up they expect, and a builder of the play field's scene objects (tile root,
// walls, floor, roots and the managers) for the "Game" scene and for tests.
//
// World layout: one tile is one world unit (96 design pixels); the 7 x 9 grid is centred on
// the tile root, walls and ceiling stand just outside it, the floor's top is the grid's
// bottom edge and the launch line lies a ball radius (and a hair) above it.
#include <string>
#include <vector>

#include "platform/math.h"

namespace Platform {
class Engine;
class GameObject;
class PhysicsWorld;
}  // namespace Platform

namespace Client::Object {
class ActorManager;
class BallManager;
class BrickManager;
class GameResultManager;
class StageManager;
class TileManager;
}  // namespace Client::Object

namespace Client::Scenes {

inline constexpr const char* kTileTemplate = "Prefabs/Tile";
inline constexpr const char* kBrickNormalTemplate = "Prefabs/Brick_Normal";
inline constexpr const char* kBrickCoinTemplate = "Prefabs/Brick_Coin";
inline constexpr const char* kBrickBallTemplate = "Prefabs/Brick_Ball";
inline constexpr const char* kBallTemplate = "Prefabs/Ball";
inline constexpr const char* kLauncherTemplate = "Prefabs/Launcher";

// A ball is drawn 30 design pixels wide.
inline constexpr float kBallRadius = 30.f / 96.f / 2.f;
// The brick body is 88 of the tile's 96 pixels: neighbours show an 8 pixel gap.
inline constexpr float kBrickSize = 88.f / 96.f;
// The world's gravity; flying balls feel 0.005 of it.
inline constexpr Platform::Vec2 kWorldGravity{0, -9.81f};

// The 14 hit point colour bands of normal bricks, low to high.
const std::vector<Platform::Color>& BrickHpColorBands();

// Registers every template above with Platform::Templates. Idempotent.
void RegisterPlayFieldTemplates();

// Every picture the play field's templates and scene objects draw with.
std::vector<std::string_view> PlayFieldPictures();

// Gravity and the collision matrix: flying balls ("Ball") meet "Boundary", "Floor" and
// "Brick" but not each other; dropping balls ("Ball_Drop") meet only "Floor".
void SetUpPlayFieldPhysics(Platform::PhysicsWorld& world);

struct PlayFieldLayout {
  Platform::Vec2 map_size{7, 9};
  Platform::Vec2 tile_size{1, 1};
  Platform::Vec3 tile_root_position{0, 0, 0};
  float wall_thickness = 1.f;  // thick, so nothing can pass through a wall in one step
  float launch_gap = 0.02f;    // between a resting ball and the floor
  bool with_managers = true;
};

struct PlayFieldObjects {
  Platform::GameObject* root = nullptr;
  Platform::GameObject* tile_root = nullptr;
  Platform::GameObject* game_root = nullptr;    // tag "GameRoot": bricks and balls
  Platform::GameObject* player_root = nullptr;  // tag "PlayerRoot": the launcher
  Platform::GameObject* floor = nullptr;
  Platform::GameObject* left_wall = nullptr;
  Platform::GameObject* right_wall = nullptr;
  Platform::GameObject* ceiling = nullptr;
  Object::TileManager* tile_manager = nullptr;
  Object::StageManager* stage_manager = nullptr;
  Object::BrickManager* brick_manager = nullptr;
  Object::BallManager* ball_manager = nullptr;
  Object::ActorManager* actor_manager = nullptr;
  Object::GameResultManager* game_result_manager = nullptr;
  float launch_line_y = 0;
};

// Builds the play field's objects under a new "PlayField" object (under `parent` if given).
// Call it from a scene builder (or inside Engine::Build), so that the managers wake with
// their settings in place.
PlayFieldObjects BuildPlayField(Platform::Engine& engine, const PlayFieldLayout& layout = {},
                                Platform::GameObject* parent = nullptr);

}  // namespace Client::Scenes
