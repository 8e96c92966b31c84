/*
 * Checks the path TraceAim gives for a ball of a given radius: where it ends, which way it runs
 * and whether it hit something. The fixture builds a closed room in a physics world, and tests add
 * bricks or balls before tracing. Expected ends are positions of the ball's centre, so each lies
 * one radius short of the surface it touches. The last test builds its own empty world, where only
 * the distance limit ends the path.
 */
#include "screens/play_page/aim_path.h"

#include <gtest/gtest.h>

#include "../../platform/physics/physics_fixture.h"

namespace {

using namespace PhysicsTesting;
using Client::UI::AimLayerMask;
using Client::UI::TraceAim;

constexpr float kRadius = 0.15f;

// A 7 x 9 room like the play field, the launch point a ball radius above the floor.
class AimPathTest : public PhysicsTest {
 protected:
  void SetUp() override {
    Room({7, 9});
    const int ball = PhysicsLayers::NameToLayer("Ball");
    world.IgnoreLayerCollision(ball, ball, true);
  }
  // The floor is at y -4.5, so the centre starts at -4.35, already touching it.
  const Vec2 start{0, -4.5f + kRadius};
};

TEST_F(AimPathTest, EndsWhereTheBallFirstTouchesAWallOrBrick) {
  Box("Brick", {2.5f, 0}, {0.9f, 0.9f});
  // The directions are not unit length. At 45 degrees the centre moves 3.35 sideways and as much
  // up, ending at y -1. The brick row aims by the whole displacement, 2.5 across and 3.75 up, to
  // end at y -0.6.
  const struct {
    const char* what;
    Vec2 dir;
    Vec2 end;
  } cases[] = {
      {"straight up to the ceiling", {0, 1}, {0, 4.5f - kRadius}},
      {"to the right wall at 45 degrees", {1, 1}, {3.5f - kRadius, start.y + 3.5f - kRadius}},
      {"to the left wall at 45 degrees", {-1, 1}, {-3.5f + kRadius, start.y + 3.5f - kRadius}},
      {"up to the brick's bottom face", {2.5f, 4.5f - kRadius - 0.45f - kRadius}, {2.5f, -0.45f - kRadius}},
  };
  for (const auto& c : cases) {
    const auto path = TraceAim(start, c.dir, kRadius, 50, AimLayerMask());
    EXPECT_TRUE(path.hit) << c.what;
    EXPECT_NEAR(path.end.x, c.end.x, 0.02f) << c.what;
    EXPECT_NEAR(path.end.y, c.end.y, 0.02f) << c.what;
    EXPECT_EQ(path.start, start) << c.what;
  }
}

TEST_F(AimPathTest, FromAgainstAWallAimedIntoItThePathIsTheOneAfterTheBounce) {
  // Clear of the floor: only the wall is touched at the start.
  const Vec2 at_wall{3.5f - kRadius, -3};
  const auto path = TraceAim(at_wall, {1, 1}, kRadius, 50, AimLayerMask());
  ASSERT_TRUE(path.hit);
  EXPECT_NEAR(path.direction.x, -0.7071f, 0.01f) << "mirrored off the right wall";
  EXPECT_NEAR(path.direction.y, 0.7071f, 0.01f);
  EXPECT_NEAR(path.end.x, -3.5f + kRadius, 0.02f) << "across to the left wall";
  // Wall to wall the centre travels 6.7, and at 45 degrees it rises as much, from -3 to 3.7, still
  // below the ceiling.
  EXPECT_NEAR(path.end.y, at_wall.y + 7 - 2 * kRadius, 0.02f);
  // Aimed away from the wall it stands at, the path is the plain one.
  const auto away = TraceAim(at_wall, {-1, 1}, kRadius, 50, AimLayerMask());
  EXPECT_NEAR(away.direction.x, -0.7071f, 0.01f);
  EXPECT_NEAR(away.end.x, -3.5f + kRadius, 0.02f);
}

TEST_F(AimPathTest, ZeroDirectionGivesAnEmptyPath) {
  const auto path = TraceAim(start, {0, 0}, kRadius, 50, AimLayerMask());
  EXPECT_FALSE(path.hit);
  EXPECT_EQ(path.end, start);
}

TEST_F(AimPathTest, IgnoresTheFloorAndTheBallsRestingAtTheLaunchPoint) {
  Ball("resting", start, {0, 0}, kRadius);
  Ball("resting too", start + Vec2{0.05f, 0}, {0, 0}, kRadius);
  Step();
  // Over the 8.7 rise this slope drifts only 1.74 sideways, so the ceiling is met before the right
  // wall.
  const auto path = TraceAim(start, {0.2f, 1}, kRadius, 50, AimLayerMask());
  ASSERT_TRUE(path.hit);
  EXPECT_NEAR(path.end.y, 4.5f - kRadius, 0.02f) << "the first thing met is the ceiling";
}

TEST(AimPathOpenTest, WithNothingInTheWayItRunsTheWholeDistance) {
  Platform::Engine engine{1};
  engine.AddSystem<Platform::PhysicsWorld>();
  // The direction has length 2, yet the end is 6 above the start and not 12: the distance does not
  // scale with the direction.
  const auto path = TraceAim({1, 1}, {0, 2}, kRadius, 6, AimLayerMask());
  EXPECT_FALSE(path.hit);
  EXPECT_NEAR(path.end.x, 1, 1e-5f);
  EXPECT_NEAR(path.end.y, 7, 1e-5f);
}

}  // namespace
