/*
 * Checks ray casts, circle casts and the layer matrix through the static Physics2D calls. The
 * query tests share a small scene of a wall, a solid brick and a trigger, built before each of
 * them, and compare hits with the known faces of those boxes. The matrix test uses the bare
 * fixture, as it needs no shapes.
 */
#include "platform/physics/physics2d.h"

#include <cstdio>

#include "platform/log.h"
#include "platform/physics/physics_fixture.h"

namespace PhysicsTesting {
namespace {

class QueryTest : public PhysicsTest {
 protected:
  // Coin takes Box's default layer, so it shares the "Brick" layer with the solid brick; a mask
  // alone cannot separate those two.
  void SetUp() override {
    Box("Wall", {0, 5}, {10, 1}, false, "Boundary");   // face at y = 4.5
    Box("Brick", {2, 2}, {1, 1});                      // faces at x 1.5..2.5, y 1.5..2.5
    Box("Coin", {0, 2}, {1, 1}, true);                 // trigger, y 1.5..2.5
  }
};

// The "side face" ray starts inside Coin, which is on the mask too, yet the hit is Brick: a ray
// ignores the shape it starts in. "Too short" ends at 1.4, just before Coin's face at 1.5.
TEST_F(QueryTest, RaycastFindsTheNearestColliderOnTheMask) {
  const LayerMask all = kDefaultRaycastLayers;
  const struct {
    const char* what;
    Vec2 origin, direction;
    float distance;
    LayerMask mask;
    const char* hit;  // nullptr: nothing
    Vec2 point, normal;
  } cases[] = {
      {"trigger first", {0, 0}, {0, 1}, Physics2D::kInfinity, all, "Coin", {0, 1.5f}, {0, -1}},
      {"past a masked-out trigger", {0, 0}, {0, 1}, Physics2D::kInfinity, PhysicsLayers::GetMask({"Boundary"}),
       "Wall", {0, 4.5f}, {0, -1}},
      {"direction need not be unit", {0, 0}, {0, 7}, Physics2D::kInfinity, PhysicsLayers::GetMask({"Boundary"}),
       "Wall", {0, 4.5f}, {0, -1}},
      {"side face", {0, 2}, {1, 0}, 10, PhysicsLayers::GetMask({"Brick"}), "Brick", {1.5f, 2}, {-1, 0}},
      {"too short", {0, 0}, {0, 1}, 1.4f, all, nullptr, {}, {}},
      {"away from everything", {0, 0}, {0, -1}, 100, all, nullptr, {}, {}},
      {"zero direction", {0, 0}, {0, 0}, 100, all, nullptr, {}, {}},
  };
  for (const auto& c : cases) {
    const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
    if (!c.hit) {
      EXPECT_FALSE(hit) << c.what;
      continue;
    }
    // ASSERT rather than EXPECT, because the next lines dereference the hit's collider.
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(hit.collider->gameObject().name(), c.hit) << c.what;
    EXPECT_NEAR(hit.point.x, c.point.x, 0.02f) << c.what;
    EXPECT_NEAR(hit.point.y, c.point.y, 0.02f) << c.what;
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f) << c.what;
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f) << c.what;
    // Distance is in world units, whatever the direction's length: with {0, 7} the wall is still
    // 4.5 away, not 4.5 / 7.
    EXPECT_NEAR(hit.distance, Vec2::Distance(c.origin, hit.point), 1e-3f) << c.what;
    EXPECT_EQ(hit.transform, &hit.collider->transform());
  }
}

// The same upward ray as "trigger first", which stops at Coin while triggers count.
TEST_F(QueryTest, QueriesMaySkipTriggers) {
  Physics2D::SetQueriesHitTriggers(false);
  const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
}

TEST_F(QueryTest, CircleCastStopsWhereTheCircleTouches) {
  const float r = 0.25f;
  const RaycastHit2D up = Physics2D::CircleCast({0, 0}, r, {0, 1}, Physics2D::kInfinity, PhysicsLayers::GetMask({"Boundary"}));
  ASSERT_TRUE(up);
  std::printf("circle of 0.25 cast up to a face at 4.5: centre stops at %.4f, point (%.3f, %.3f), normal (%.3f, %.3f)\n",
              up.centroid.y, up.point.x, up.point.y, up.normal.x, up.normal.y);
  // The centroid is the circle's centre at contact, one radius short of the face: 4.5 - 0.25 =
  // 4.25. The hit's point lies on the face itself, and distance measures the centre's travel.
  EXPECT_NEAR(up.centroid.y, 4.5f - r, 0.02f);
  EXPECT_NEAR(up.point.y, 4.5f, 0.02f);
  EXPECT_NEAR(up.normal.y, -1, 1e-3f);
  EXPECT_NEAR(up.distance, 4.5f - r, 0.02f);

  // A ray would slip past the brick's corner; the circle does not.
  const RaycastHit2D ray = Physics2D::Raycast({1.3f, 0}, {0, 1}, 3, PhysicsLayers::GetMask({"Brick"}));
  EXPECT_FALSE(ray);
  const RaycastHit2D grazing = Physics2D::CircleCast({1.3f, 0}, r, {0, 1}, 3, PhysicsLayers::GetMask({"Brick"}));
  ASSERT_TRUE(grazing);
  EXPECT_EQ(grazing.collider->gameObject().name(), "Brick");
  // The circle's centre passes 0.2 left of the corner at (1.5, 1.5), less than its radius. They
  // touch when the centre is sqrt(0.25^2 - 0.2^2) = 0.15 below the corner, at y = 1.35.
  EXPECT_GT(grazing.centroid.y, 1.3f);
  EXPECT_LT(grazing.centroid.y, 1.5f);

  // Starting inside: a hit at once.
  const RaycastHit2D inside = Physics2D::CircleCast({2, 2}, r, {1, 0}, 5, PhysicsLayers::GetMask({"Brick"}));
  ASSERT_TRUE(inside);
  // Unlike a ray, a circle that starts within a shape reports it, with no travel.
  EXPECT_EQ(inside.distance, 0.f);
}

TEST_F(PhysicsTest, TheMatrixThroughTheFacade) {
  const int ball = PhysicsLayers::NameToLayer("Ball");
  const int floor = PhysicsLayers::NameToLayer("Floor");
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(ball, ball));
  Physics2D::IgnoreLayerCollision(ball, ball);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(ball, ball));
  Physics2D::IgnoreLayerCollision(ball, floor);
  // The pair is set as (ball, floor) and read as (floor, ball): the matrix is symmetric.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(floor, ball));
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(ball), kAllLayers & ~(1u << ball) & ~(1u << floor));
  // Passing false lets the pair collide again.
  Physics2D::IgnoreLayerCollision(ball, floor, false);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(ball, floor));

  LogCapture capture;
  Physics2D::IgnoreLayerCollision(ball, 40);
  EXPECT_TRUE(capture.ContainsText("IgnoreLayerCollision(8, 40)"));
  // An out-of-range layer changes nothing to look up: its mask reads as empty, and the refused
  // call above logs its arguments.
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(40), 0u);
}

}  // namespace
}  // namespace PhysicsTesting
