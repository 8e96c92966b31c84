/*
 * Checks how colliders turn their settings and their object's transform into physics shapes, and
 * when those shapes are rebuilt. The tests build objects through the fixture, then either query a
 * shape directly with OverlapPoint or step the world and read a ContactLog. Changes made after
 * creation matter most here: scale waits for Refresh, while position, trigger flag, material and
 * size take effect without it.
 */
#include "platform/physics/collider2d.h"

#include "platform/log.h"
#include "platform/physics/physics_fixture.h"

namespace PhysicsTesting {
namespace {

// Scales multiply down the hierarchy: the brick's is 2 * 1.5 = 3 by 2 * 0.5 = 1, and its local x
// of 1 lands at world x 2. The box therefore covers x 1.1 to 4.1 and y -0.5 to 0.5, and the points
// sit just inside or outside those edges.
TEST_F(PhysicsTest, ShapesTakeTheObjectsScaleWhenTheyJoin) {
  GameObject& root = engine.CreateGameObject("Root");
  root.transform().SetLocalScale({2, 2, 1});
  GameObject& brick = engine.CreateGameObject("Brick", &root);
  brick.transform().SetLocalPosition({1, 0});
  brick.transform().SetLocalScale({1.5f, 0.5f, 1});
  auto& box = brick.AddComponentWith<BoxCollider2D>([](BoxCollider2D& c) {
    c.SetSize({1, 1});
    c.SetOffset({0.2f, 0});
  });
  // Centre at 2 + 0.2 * 3 = 2.6 and half extents 1.5 by 0.5.
  const struct { Vec2 point; bool inside; } cases[] = {
      {{2.6f, 0}, true}, {{4.05f, 0}, true}, {{1.15f, 0}, true}, {{4.2f, 0}, false},
      {{1.0f, 0}, false}, {{2.6f, 0.45f}, true}, {{2.6f, 0.6f}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(box.OverlapPoint(c.point), c.inside) << c.point.x << ", " << c.point.y;

  // A later scale counts once the shape is rebuilt.
  brick.transform().SetLocalScale({1, 1, 1});
  // The old shape still answers until Refresh. The new one has world scale 2, so its centre is 2 +
  // 0.2 * 2 = 2.4 and it covers x 1.4 to 3.4: 4.05 falls out and 2.9 stays in.
  EXPECT_TRUE(box.OverlapPoint({4.05f, 0}));
  box.Refresh();
  EXPECT_FALSE(box.OverlapPoint({4.05f, 0}));
  EXPECT_TRUE(box.OverlapPoint({2.9f, 0}));

  GameObject& ring = engine.CreateGameObject("Ring", &root);
  ring.transform().SetLocalScale({0.5f, 1.5f, 1});
  auto& circle = ring.AddComponentWith<CircleCollider2D>([](CircleCollider2D& c) { c.SetRadius(0.5f); });
  EXPECT_TRUE(circle.OverlapPoint({1.45f, 0}));  // the larger axis: radius 0.5 * 3
  EXPECT_FALSE(circle.OverlapPoint({1.55f, 0}));
}

TEST_F(PhysicsTest, AColliderWithoutABodyFollowsItsObjectWhenMoved) {
  GameObject& brick = Box("Brick", {0, 5}, {1, 1});
  GameObject& ball = Ball("Ball", {0, 0}, {0, 10});
  ContactLog& log = LogOn(ball);
  brick.transform().SetPosition({0, 2});  // one row down, as bricks step between turns
  Step(30);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_NEAR(log.entries[0].collision.contacts[0].point.y, 1.5f, 0.02f);
}

// Unhindered, each ball would travel 2.5 units and end 1.5 past the line. Staying more than a
// radius of 0.15 on its own side shows that it was turned back. Three points make two segments,
// hence two fixtures.
TEST_F(PhysicsTest, EdgesAreSolidFromBothSides) {
  GameObject& line = engine.CreateGameObject("Line");
  line.AddComponentWith<EdgeCollider2D>([](EdgeCollider2D& e) { e.SetPoints({{-2, 0}, {0, 0.01f}, {2, 0}}); });
  GameObject& below = Ball("Below", {-1, -1}, {0, 5});
  GameObject& above = Ball("Above", {1, 1}, {0, -5});
  Step(30);
  EXPECT_LT(below.transform().position().y, -0.15f);
  EXPECT_GT(above.transform().position().y, 0.15f);
  EXPECT_EQ(line.GetComponent<Collider2D>()->fixtures().size(), 2u);
}

TEST_F(PhysicsTest, ChangingTriggerOrMaterialAtRunTimeRebuildsTheShape) {
  GameObject& ball = Ball("Ball", {0, 0}, {0, 10});
  GameObject& brick = Box("Brick", {0, 2}, {1, 1});
  ContactLog& log = LogOn(ball);
  // The brick was created solid, so passing through it proves that the switch reached the existing
  // shape.
  brick.GetComponent<Collider2D>()->SetIsTrigger(true);
  Step(30);
  EXPECT_EQ(log.Count("Brick", true), 1);
  EXPECT_GT(ball.transform().position().y, 3.f);
  // A plastic ball stops dead on the floor.
  ball.GetComponent<Collider2D>()->SetSharedMaterial({0, 0, 0});
  Box("Floor", {0, -1}, {4, 1}, false, "Floor");
  // The ball falls from about y = 5 and has 10 units of travel to reach the floor's top at -0.5.
  // It has no gravity, so once stopped its velocity stays at zero.
  Body(ball).SetVelocity({0, -10});
  Step(60);
  EXPECT_EQ(log.Count("Floor", false), 1);
  EXPECT_NEAR(Body(ball).velocity().y, 0, 1e-3f);
}

TEST_F(PhysicsTest, ShapesThatCannotExistAreRefusedWithAWarning) {
  // Must exist before the colliders are added, since the warnings come while they are being set
  // up.
  LogCapture capture;
  GameObject& flat = engine.CreateGameObject("Flat");
  auto& box = flat.AddComponentWith<BoxCollider2D>([](BoxCollider2D& c) { c.SetSize({0, 1}); });
  GameObject& dot = engine.CreateGameObject("Dot");
  dot.AddComponentWith<CircleCollider2D>([](CircleCollider2D& c) { c.SetRadius(-1); });
  // A refused collider stays on its object without taking part in physics, and a valid size later
  // brings it in.
  EXPECT_FALSE(box.simulated());
  EXPECT_TRUE(capture.ContainsText("\"Flat\": box size 0 x 1 makes no shape"));
  EXPECT_TRUE(capture.ContainsText("\"Dot\": circle radius -1 makes no shape"));
  Step();
  box.SetSize({1, 1});  // put right at run time
  EXPECT_TRUE(box.simulated());
  EXPECT_TRUE(box.OverlapPoint({0.4f, 0}));
}

TEST_F(PhysicsTest, ALayerOutOfRangeFallsBackToTheDefaultLayer) {
  LogCapture capture;
  GameObject& brick = Box("Brick", {0, 0}, {1, 1});
  // An unknown name gives -1, which the object accepts; the collider is what replaces it with 0
  // and warns.
  brick.SetLayer(PhysicsLayers::NameToLayer("No such layer"));
  EXPECT_EQ(brick.GetComponent<Collider2D>()->layer(), 0);
  EXPECT_TRUE(capture.ContainsText("\"Brick\" is on layer -1"));
}

}  // namespace
}  // namespace PhysicsTesting
