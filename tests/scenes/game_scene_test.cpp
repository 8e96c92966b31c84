// The "Game" scene as it is set up: the camera fitted to the design area, the walls and the
// floor pinned where the play field's layout puts them, the physics the balls expect, and
// the turn rules and the game flow with their states.
#include "scenes/game_scene.h"

#include <gtest/gtest.h>

#include "core/resolution.h"
#include "platform/camera.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/physics_world.h"
#include "rules/game_rule.h"
#include "rules/game_world.h"
#include "scene_flow/game/fsm_type.h"
#include "scene_flow/game/game_fsm.h"
#include "scenes/play_field_templates.h"

namespace {

using Platform::PhysicsLayers;
using VolleyTest::GameWorld;

TEST(GameSceneTest, TheCameraShowsTheWholeDesignAreaOnAPhoneScreen) {
  GameWorld world;
  auto* camera = Platform::Camera::main();
  ASSERT_NE(camera, nullptr);
  // 1080 x 1920 has the design area's aspect: 1280 design pixels high, 96 to a unit.
  EXPECT_NEAR(camera->orthographicSize(), 1280.f / 96.f / 2.f, 1e-4f);
  EXPECT_EQ(camera->transform().position().x, 0.f);
  EXPECT_EQ(camera->transform().position().y, 0.f);
}

TEST(GameSceneTest, WallsAndFloorStandAtTheFieldsEdgesWithTheirTags) {
  GameWorld world;
  struct Edge {
    const char* name;
    const char* tag;
    float x, y;
  };
  // The 7 x 9 field is centred on the origin; walls and ceiling are one unit thick outside it.
  for (const Edge& edge : {Edge{"LeftWall", "Boundary", -4, 0}, Edge{"RightWall", "Boundary", 4, 0},
                           Edge{"Ceiling", "Boundary", 0, 5}, Edge{"Floor", "Floor", 0, -5}}) {
    Platform::GameObject* object = world.engine().Find(edge.name);
    ASSERT_NE(object, nullptr) << edge.name;
    EXPECT_EQ(object->tag(), edge.tag);
    EXPECT_EQ(object->layer(), PhysicsLayers::NameToLayer(edge.tag));
    EXPECT_NEAR(object->transform().position().x, edge.x, 1e-4f) << edge.name;
    EXPECT_NEAR(object->transform().position().y, edge.y, 1e-4f) << edge.name;
    EXPECT_NE(object->GetComponent<Platform::BoxCollider2D>(), nullptr);
  }
  ASSERT_NE(world.engine().FindWithTag("GameRoot"), nullptr);
  ASSERT_NE(world.engine().FindWithTag("PlayerRoot"), nullptr);
  // The launcher's local x is a world x.
  EXPECT_EQ(world.engine().FindWithTag("PlayerRoot")->transform().position().x, 0.f);
}

TEST(GameSceneTest, FlyingBallsMeetEverythingButEachOtherAndDroppingBallsOnlyTheFloor) {
  GameWorld world;
  const auto& physics = Platform::PhysicsWorld::Of(world.engine());
  const int ball = PhysicsLayers::NameToLayer("Ball"), drop = PhysicsLayers::NameToLayer("Ball_Drop"),
            floor = PhysicsLayers::NameToLayer("Floor"), boundary = PhysicsLayers::NameToLayer("Boundary"),
            brick = PhysicsLayers::NameToLayer("Brick");
  EXPECT_FALSE(physics.LayersCollide(ball, ball));
  EXPECT_TRUE(physics.LayersCollide(ball, floor));
  EXPECT_TRUE(physics.LayersCollide(ball, boundary));
  EXPECT_TRUE(physics.LayersCollide(ball, brick));
  EXPECT_TRUE(physics.LayersCollide(drop, floor));
  EXPECT_FALSE(physics.LayersCollide(drop, brick));
  EXPECT_FALSE(physics.LayersCollide(drop, boundary));
  EXPECT_FALSE(physics.LayersCollide(drop, ball));
  // Gravity pulls down; a flying ball feels 0.005 of it.
  EXPECT_LT(physics.gravity().y, 0.f);
}

TEST(GameSceneTest, TheRulesAndTheFlowHaveTheirFiveStates) {
  GameWorld world;
  auto& rule = world.rule();
  rule.Init();
  for (int type = 0; type < 5; ++type)
    EXPECT_NE(rule.GetState(static_cast<Client::Rule::GameRuleType>(type)), nullptr) << type;
  rule.UnInit();
  auto& fsm = world.fsm();
  fsm.Init();
  EXPECT_EQ(fsm.stateMachine()->stateCount(), 5u);
  fsm.UnInit();
}

TEST(GameSceneTest, BallsCollideContinuouslySoThatNoneWedgesBetweenBricks) {
  GameWorld world;
  EXPECT_TRUE(Platform::PhysicsWorld::Of(world.engine()).continuousPhysics());
}

}  // namespace
