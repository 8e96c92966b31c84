#pragma once
// A small "Game"-like scene for the play field tests: an engine with the physics world and
// the tweens, the shipped balance tables, the user and game records of a new game, the play
// field's templates and objects (tile root, walls, floor, roots, managers). Time is driven
// by whole engine frames of 1/60 s.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tween_system.h"
#include "play_field/actor_manager.h"
#include "play_field/ball_manager.h"
#include "play_field/brick_manager.h"
#include "play_field/game_result_manager.h"
#include "play_field/play_field_records.h"
#include "play_field/stage_manager.h"
#include "play_field/tile_manager.h"
#include "play_field_test_records.h"
#include "scenes/play_field_templates.h"

namespace VolleyTest {

inline constexpr float kFrame = 1.f / 60.f;

// The brick ids of the shipped brick table.
inline constexpr int kNormalBrick = 1;
inline constexpr int kCoinBrick = 2;
inline constexpr int kBallBrick = 3;

class PlayFieldTest : public ::testing::Test {
 protected:
  // The tables, the records of a new game and the scene objects; no manager is initialised.
  void SetUp() override {
    records_ = std::make_unique<TestRecords>(engine_);
    Platform::PhysicsWorld& world = Platform::PhysicsWorld::Of(engine_);
    Client::Scenes::SetUpPlayFieldPhysics(world);
    Platform::TweenSystem::Of(engine_);
    Client::Scenes::RegisterPlayFieldTemplates();
    field_ = Client::Scenes::BuildPlayField(engine_);
    engine_.CreateGameObject("FieldStepper").AddComponentWith<FieldStepper>([this](FieldStepper& s) { s.test = this; });
  }

  // The managers' Init in the order the play state uses.
  void InitPlayField() {
    field_.actor_manager->Init();
    field_.tile_manager->Init();
    field_.ball_manager->Init();
    field_.brick_manager->Init();
    field_.stage_manager->Init();
  }

  // One engine frame. The managers step in it from a component's Update, the way the play
  // state steps them from the game's one per-frame entry point: after the physics steps,
  // before the routines and the tweens.
  void Frame() { engine_.Frame(kFrame); }
  void StepManagers() {
    if (!step_managers_) return;
    field_.actor_manager->MoveFrame();
    field_.tile_manager->MoveFrame();
    field_.ball_manager->MoveFrame();
    field_.brick_manager->MoveFrame();
    field_.stage_manager->MoveFrame();
    field_.game_result_manager->MoveFrame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Frames until `done` holds, at most `max_seconds` of game time; false if it never did.
  bool RunUntil(const std::function<bool()>& done, float max_seconds) {
    for (int i = 0; i < static_cast<int>(max_seconds / kFrame) + 1; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  Client::Object::Brick* PlaceBrick(int brick_id, Platform::Vec2 tile, int hp) {
    Client::Object::Brick* brick = field_.brick_manager->CreateBrickByBrickID(brick_id);
    if (!brick) return nullptr;
    brick->SetTilePos(tile);
    brick->SetHp(hp);
    brick->Ready();
    return brick;
  }

  Client::Object::Actor* launcher() const { return field_.actor_manager->focusActor(); }

  struct FieldStepper : Client::Base::MonoCache {
    PlayFieldTest* test = nullptr;
    void Update() override { test->StepManagers(); }
  };

  Platform::Engine engine_{7};
  bool step_managers_ = true;
  std::unique_ptr<TestRecords> records_;
  Client::Scenes::PlayFieldObjects field_;
};

}  // namespace VolleyTest
