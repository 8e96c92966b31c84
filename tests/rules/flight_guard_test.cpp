// No ball may stay outside the field or fly for ever: a lost ball is landed by the play
// field's guard, and the volley it belongs to still ends, with the launch point inside the
// field.
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/physics/physics_world.h"
#include "play_field/ball_impl.h"
#include "play_field/ball_object.h"
#include "rules/game_world.h"
#include "rules/input_state.h"

namespace {

using Client::Rule::GameRuleType;
using Platform::Vec3;
using VolleyTest::GameWorld;

class FlightGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.EnterPlay();
    ASSERT_TRUE(world.RunUntil([&] { return world.IsRule(GameRuleType::Input); }, 2));
    auto* page = world.playPage();
    page->onStartInput.Raise();
    world.actor()->SetLaunchDir(Client::Rule::InputState::AimTowards({0, 0, 0}, {0.2f, 1, 0}));
    page->onStopInput.Raise();
    world.Frames(3);  // the ball is in the air
    ball_ = dynamic_cast<Client::Object::BallImpl*>(world.balls().GetBallAtFirst())->ballObject();
    ASSERT_NE(ball_, nullptr);
  }
  // The volley ends, and the launch point is inside the field, on the launch line.
  void ExpectVolleyEnds(float within_seconds) {
    ASSERT_TRUE(world.RunUntil([&] { return world.IsRule(GameRuleType::Input); }, within_seconds));
    EXPECT_TRUE(world.balls().IsStoppedBallAll());
    EXPECT_GT(world.actor()->launchPos().x, -3.5f);
    EXPECT_LT(world.actor()->launchPos().x, 3.5f);
  }

  Platform::LogCapture log;
  GameWorld world;
  Client::Object::BallObject* ball_ = nullptr;
};

TEST_F(FlightGuardTest, ABallFlyingPastTheLimitIsLanded) {
  // No pull, and a path across between the walls, under every brick: after its first bounce
  // it sinks at the least bounce angle and would take about 2 s to reach the floor.
  world.balls().SetMaxFlightSeconds(1.f);
  Platform::PhysicsWorld::Of(world.engine()).SetGravity({0, 0});
  ball_->SetPosition({0, -1, 0});
  ball_->SetVelocity({18, 0});
  ExpectVolleyEnds(30);
  EXPECT_TRUE(log.ContainsText("flew too long"));
}

TEST_F(FlightGuardTest, ABallOutsideTheFieldIsBroughtBackAndLanded) {
  ball_->SetPosition({0, 30, 0});
  ExpectVolleyEnds(5);
  EXPECT_TRUE(log.ContainsText("left the field"));
}

}  // namespace
