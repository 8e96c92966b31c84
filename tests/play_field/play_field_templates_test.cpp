/*
 * Checks what the play field's templates and scene builder produce: components, tags, layers,
 * collision pairs and positions. The fixture's SetUp registers the templates and builds the field
 * before each test, so the tests can instantiate by path or read field_ straight away. Template
 * tests assert that an object or component exists before they read through it, then compare its
 * settings. The last two tests look at the assembled physics world and the scene layout instead.
 */
#include "scenes/play_field_templates.h"

#include <gtest/gtest.h>

#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/swept_circle2d.h"
#include "platform/scene.h"
#include "play_field/actor_object.h"
#include "play_field/ball_object.h"
#include "play_field/brick_object.h"
#include "play_field/tile_object.h"
#include "play_field_fixture.h"

namespace Client::Scenes {
namespace {

// Lets the expectations name layers instead of numbers, so renumbering the layers does not break
// them as long as the names stay.
int LayerOf(const char* name) { return Platform::PhysicsLayers::NameToLayer(name); }

class PlayFieldTemplatesTest : public VolleyTest::PlayFieldTest {};

TEST_F(PlayFieldTemplatesTest, BricksCarryTheirKindsColliderTagAndBands) {
  struct Case {
    const char* path;
    const char* tag;
    bool trigger;
    std::size_t bands;
  };
  // Only the normal brick is solid and has colour bands. Coin and ball bricks are triggers with an
  // empty colour list, so a ball is reported as touching them without being bounced back.
  const Case cases[] = {
      {kBrickNormalTemplate, "Brick_Normal", false, 14},
      {kBrickCoinTemplate, "Brick_Coin", true, 0},
      {kBrickBallTemplate, "Brick_Ball", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Platform::GameObject* brick = Platform::Templates::Instantiate(c.path);
    // An ASSERT leaves the whole test, not just this round of the loop, so a missing template also
    // skips the cases after it. SCOPED_TRACE puts the path of the failing case in the message.
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->tag(), c.tag);
    EXPECT_EQ(brick->layer(), LayerOf("Brick"));
    auto* collider = brick->GetComponent<Platform::BoxCollider2D>();
    ASSERT_NE(collider, nullptr) << "on the same object as the BrickObject";
    EXPECT_EQ(collider->isTrigger(), c.trigger);
    auto* object = brick->GetComponent<Object::BrickObject>();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->colorList().size(), c.bands);
    ASSERT_NE(object->spriteRenderer(), nullptr);
    EXPECT_NE(object->rendererTM(), &brick->transform()) << "the picture scales, not the collider";
    ASSERT_NE(object->stateMachine(), nullptr);
    // The state machine is initialised by hand before the states are looked up, because
    // Instantiate is called here without any manager that would do it.
    object->stateMachine()->Init();
    for (const auto type : {Object::BrickStateType::Idle, Object::BrickStateType::Move, Object::BrickStateType::Damage,
                            Object::BrickStateType::Destroy})
      EXPECT_NE(object->GetState(type), nullptr) << static_cast<int>(type);
  }
  // Only the two ends of the band list are pinned, so the colours between them can change without
  // touching this test, while the count of 14 above cannot.
  EXPECT_EQ(BrickHpColorBands().front(), Platform::Color::FromHex(0x7CF29C));
  EXPECT_EQ(BrickHpColorBands().back(), Platform::Color::FromHex(0xFFE45C));
}

TEST_F(PlayFieldTemplatesTest, TheBallIsAnElasticSweptCircleWithoutABody) {
  Platform::GameObject* ball = Platform::Templates::Instantiate(kBallTemplate);
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->layer(), LayerOf("Ball"));
  auto* circle = ball->GetComponent<Platform::SweptCircle2D>();
  // The swept circle takes the place of a body and collider, so the radius and bounciness are read
  // from it. The two null checks below fail if someone adds an ordinary physics component to the
  // ball as well.
  ASSERT_NE(circle, nullptr);
  EXPECT_FLOAT_EQ(circle->gravityScale(), 0.f) << "a resting ball feels no gravity";
  EXPECT_FLOAT_EQ(circle->bounciness(), 1.f);
  EXPECT_FLOAT_EQ(circle->radius(), kBallRadius);
  EXPECT_EQ(ball->GetComponent<Platform::Rigidbody2D>(), nullptr) << "nothing of the ball is in the broad phase";
  EXPECT_EQ(ball->GetComponent<Platform::Collider2D>(), nullptr);
  auto* object = ball->GetComponent<Object::BallObject>();
  ASSERT_NE(object, nullptr);
  object->stateMachine()->Init();
  for (const auto type : {Object::BallStateType::Idle, Object::BallStateType::Move, Object::BallStateType::Drop,
                          Object::BallStateType::Revert})
    EXPECT_NE(object->GetState(type), nullptr) << static_cast<int>(type);
}

TEST_F(PlayFieldTemplatesTest, TileAndLauncherTemplates) {
  Platform::GameObject* tile = Platform::Templates::Instantiate(kTileTemplate);
  ASSERT_NE(tile, nullptr);
  EXPECT_NE(tile->GetComponent<Object::TileObject>(), nullptr);
  Platform::GameObject* launcher_object = Platform::Templates::Instantiate(kLauncherTemplate);
  ASSERT_NE(launcher_object, nullptr);
  auto* actor = launcher_object->GetComponent<Object::ActorObject>();
  ASSERT_NE(actor, nullptr);
  EXPECT_NE(actor->ballRenderer(), nullptr);
}

TEST_F(PlayFieldTemplatesTest, TheCollisionMatrix) {
  // The pointer can be dereferenced here because the fixture's SetUp has already obtained the
  // world through PhysicsWorld::Of.
  const auto& world = *engine_.GetSystem<Platform::PhysicsWorld>();
  struct Case {
    const char* a;
    const char* b;
    bool meet;
  };
  // A flying ball meets walls, floor and bricks but not other balls. On the Ball_Drop layer only
  // the floor is left, so a falling ball passes through bricks and walls. Each pair is checked in
  // one order only.
  const Case cases[] = {
      {"Ball", "Boundary", true},       {"Ball", "Floor", true},        {"Ball", "Brick", true},
      {"Ball", "Ball", false},          {"Ball", "Ball_Drop", false},   {"Ball_Drop", "Floor", true},
      {"Ball_Drop", "Brick", false},    {"Ball_Drop", "Boundary", false}, {"Ball_Drop", "Ball_Drop", false},
      {"Ball", "Default", false},       {"Brick", "Floor", false},      {"Brick", "Boundary", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(world.LayersCollide(LayerOf(c.a), LayerOf(c.b)), c.meet) << c.a << " / " << c.b;
  EXPECT_FLOAT_EQ(world.gravity().y, kWorldGravity.y);
}

TEST_F(PlayFieldTemplatesTest, TheFieldsLayout) {
  EXPECT_EQ(field_.game_root->tag(), "GameRoot");
  EXPECT_EQ(field_.player_root->tag(), "PlayerRoot");
  EXPECT_EQ(field_.player_root->transform().position().x, 0.f) << "a launch x is applied as a local x";
  EXPECT_EQ(field_.floor->tag(), "Floor");
  EXPECT_EQ(field_.floor->layer(), LayerOf("Floor"));
  // The side walls and the ceiling share one tag and layer, while the floor has its own, which
  // lets a landing be told apart from a bounce.
  for (auto* wall : {field_.left_wall, field_.right_wall, field_.ceiling}) {
    EXPECT_EQ(wall->tag(), "Boundary");
    EXPECT_EQ(wall->layer(), LayerOf("Boundary"));
  }
  // The launch line lies just above the floor: a resting ball does not touch it.
  const auto* floor_box = field_.floor->GetComponent<Platform::BoxCollider2D>();
  // Centre plus half the height gives the top edge, which holds while the box has no offset and
  // the object is unscaled. A box 1 high centred at y -5, for example, has its top at -4.5.
  const float floor_top = field_.floor->transform().position().y + floor_box->size().y / 2;
  // Launch line minus radius is the lowest point of a resting ball. With the floor's top at -4.5
  // it has to lie between -4.5 and -4.45, clear of the floor but with a gap too small to notice.
  EXPECT_GT(field_.launch_line_y - kBallRadius, floor_top);
  EXPECT_LT(field_.launch_line_y - kBallRadius, floor_top + 0.05f);
  EXPECT_FLOAT_EQ(floor_top, -4.5f) << "the floor's top is the grid's bottom edge";
}

}  // namespace
}  // namespace Client::Scenes
