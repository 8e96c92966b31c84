// How balls move on the real play field, with the handlers the turn rules use: the first
// landing moves the launch point, every contact of every ball takes one hit point, a ball
// aimed at the 8 pixel gap between two bricks comes straight back, and no bounce leaves a
// ball flying level.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/physics/physics_world.h"
#include "platform/physics/swept_circle2d.h"
#include "play_field_fixture.h"

namespace Client::Object {
namespace {

using VolleyTest::kFrame;
using VolleyTest::kNormalBrick;

Platform::Vec3 Direction(float degrees_from_up) {
  const float a = degrees_from_up * Platform::kDeg2Rad;
  return {std::sin(a), std::cos(a), 0};
}

class BallMotionTest : public VolleyTest::PlayFieldTest {
 protected:
  struct Landing {
    Ball* ball;
    Platform::Vec3 at;
  };
  struct Hit {
    Brick* brick;
    std::uint64_t step;
  };

  void SetUp() override {
    PlayFieldTest::SetUp();
    InitPlayField();
    BallManager& balls = *field_.ball_manager;
    // As the launch state handles them.
    balls.onCollisionBrickNormal.Add([this](Ball*, Brick* brick) {
      hits.push_back({brick, Platform::PhysicsWorld::Of(engine_).stepCount()});
      brick->Damage(1);
    });
    balls.onCollisionFloor.Add([this](Ball* ball) {
      landings.push_back({ball, ball->position()});
      if (launcher()->isCollectingBall()) return;
      launcher()->SetLaunchPos(ball->position());
      launcher()->SetCollectingBall(true);
    });
    Frame();
  }

  std::vector<BallImpl*> Balls(int count) {
    std::vector<BallImpl*> out{static_cast<BallImpl*>(field_.ball_manager->GetBallAtFirst())};
    while (static_cast<int>(out.size()) < count) out.push_back(static_cast<BallImpl*>(field_.ball_manager->CreateBallByBallID(1)));
    Frame();
    return out;
  }

  void Launch(BallImpl& ball, Platform::Vec3 from, Platform::Vec3 dir, float speed = 18.f) {
    ball.Show(true);
    ball.SetSpeed(speed);
    ball.SetPosition(from);
    ball.Move(dir);
  }

  int CountHits(const Brick* brick) const {
    int n = 0;
    for (const Hit& h : hits) n += h.brick == brick;
    return n;
  }

  std::vector<Landing> landings;
  std::vector<Hit> hits;
};

TEST_F(BallMotionTest, TheFirstBallToLandSetsTheLaunchPoint) {
  const auto balls = Balls(3);
  const Platform::Vec3 from = launcher()->launchPos();
  launcher()->SetLaunchingBall(true);
  // Off the left wall, straight-ish up and back, off the right wall: three landing places.
  Launch(*balls[0], from, Direction(-40));
  Launch(*balls[1], from, Direction(8));
  Launch(*balls[2], from, Direction(55));
  ASSERT_TRUE(RunUntil([&] { return field_.ball_manager->IsStoppedBallAll() && landings.size() == 3; }, 15.f));
  const Landing& first = landings.front();
  std::printf("landed at x %.4f, %.4f, %.4f; launch point now %.4f\n", landings[0].at.x, landings[1].at.x,
              landings[2].at.x, launcher()->launchPos().x);
  EXPECT_GT(std::abs(landings[1].at.x - first.at.x), 0.5f) << "the balls landed apart";
  EXPECT_FLOAT_EQ(launcher()->launchPos().x, first.at.x) << "where the first one touched the floor";
  EXPECT_FLOAT_EQ(launcher()->launchPos().y, from.y) << "on the launch line";
  EXPECT_NE(launcher()->launchPos().x, from.x);
  for (BallImpl* ball : balls) EXPECT_EQ(ball->position(), launcher()->launchPos()) << "every ball came home there";
  // Touching the floor means resting on it: the ball's rim at the floor's top.
  EXPECT_NEAR(first.at.y, field_.floor->transform().position().y + 0.5f + Scenes::kBallRadius, 0.35f);
}

TEST_F(BallMotionTest, ABrickHitByManyBallsInOneStepLosesAHitPointPerContact) {
  // In the middle of the field, where new balls are made: making them hits nothing.
  Brick* brick = PlaceBrick(kNormalBrick, {4, 5}, 20);
  ASSERT_NE(brick, nullptr);
  Frame();
  const auto balls = Balls(6);
  const Platform::Vec3 from = launcher()->launchPos();
  // Side by side under the brick, all at once, straight up.
  for (std::size_t i = 0; i < balls.size(); ++i)
    Launch(*balls[i], from + Platform::Vec3{-0.3f + 0.12f * static_cast<float>(i), 0, 0}, Direction(0));
  ASSERT_TRUE(RunUntil([&] { return hits.size() >= balls.size(); }, 3.f));
  ASSERT_EQ(hits.size(), balls.size());
  for (const Hit& h : hits) {
    EXPECT_EQ(h.brick, brick);
    EXPECT_EQ(h.step, hits.front().step) << "in one physics step";
  }
  EXPECT_EQ(brick->hp(), 20 - static_cast<int>(balls.size()));
  ASSERT_TRUE(RunUntil([&] { return field_.ball_manager->IsStoppedBallAll(); }, 5.f));
  EXPECT_EQ(CountHits(brick), static_cast<int>(balls.size())) << "one contact each, nothing more";
}

// Two bricks side by side leave 8 design pixels between them; a ball is 30 wide. Aimed
// straight at the gap from below, it strikes both corners at once and comes straight back.
TEST_F(BallMotionTest, ABallAimedIntoAnEightPixelGapComesStraightBack) {
  Brick* left = PlaceBrick(kNormalBrick, {3, 5}, 10);
  Brick* right = PlaceBrick(kNormalBrick, {4, 5}, 10);
  Frame();
  const float gap_x = (left->position().x + right->position().x) / 2;
  BallImpl& ball = *Balls(1).front();
  const Platform::Vec3 from{gap_x, launcher()->launchPos().y, 0};
  Launch(ball, from, Direction(0));
  float highest = -1e9f;
  ASSERT_TRUE(RunUntil(
      [&] {
        highest = std::max(highest, ball.position().y);
        return !landings.empty();
      },
      3.f));
  std::printf("into the gap: hits %d + %d, highest %.4f, landed at x %.5f (gap at %.5f)\n", CountHits(left),
              CountHits(right), highest, landings.front().at.x, gap_x);
  EXPECT_EQ(CountHits(left), 1);
  EXPECT_EQ(CountHits(right), 1);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].step, hits[1].step) << "both corners at once";
  EXPECT_EQ(left->hp(), 9);
  EXPECT_EQ(right->hp(), 9);
  // It went no deeper than touching both corners (seen at the end of each step, so up to a
  // step's travel short of that).
  const float corners_y = left->position().y - Scenes::kBrickSize / 2;
  const float half_gap = (right->position().x - left->position().x - Scenes::kBrickSize) / 2;
  const float touching_y = corners_y - std::sqrt(Scenes::kBallRadius * Scenes::kBallRadius - half_gap * half_gap);
  EXPECT_LE(highest, touching_y + 1e-4f);
  EXPECT_GT(highest, touching_y - 18.f * kFrame);
  EXPECT_NEAR(landings.front().at.x, gap_x, 1e-3f) << "straight back down";
}

TEST_F(BallMotionTest, NoBounceLeavesABallFlyingLevel) {
  BallImpl& ball = *Balls(1).front();
  Launch(ball, {0, 0, 0}, Direction(90));
  auto* circle = ball.ballObject()->GetComponent<Platform::SweptCircle2D>();
  ASSERT_NE(circle, nullptr);
  int boundary_hits = 0;
  field_.ball_manager->onCollisionBoundary.Add([&](Ball*) { ++boundary_hits; });
  ASSERT_TRUE(RunUntil([&] { return boundary_hits > 0; }, 1.f));
  const Platform::Vec2 v = circle->velocity();
  const float angle = std::atan2(std::abs(v.y), std::abs(v.x)) * Platform::kRad2Deg;
  std::printf("after the wall: (%.4f, %.4f), %.3f degrees off level\n", v.x, v.y, angle);
  EXPECT_LT(v.x, 0) << "back from the right wall";
  EXPECT_NEAR(angle, BallObject::kLeastBounceAngle, 1e-2f);
  EXPECT_NEAR(v.Length(), 18.f, 1e-3f) << "at the launch speed";
  // A steeper bounce is left alone.
  Frames(2);
  circle->SetVelocity({-18 * std::cos(0.5f), -18 * std::sin(0.5f)});
  const Platform::Vec2 steep = circle->velocity();
  ASSERT_TRUE(RunUntil([&] { return boundary_hits > 1; }, 2.f));
  EXPECT_NEAR(circle->velocity().x, -steep.x, 1e-3f);
  EXPECT_NEAR(circle->velocity().y, steep.y, 0.02f) << "only the faint gravity on it";
}

}  // namespace
}  // namespace Client::Object
