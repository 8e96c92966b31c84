/*
 * Drives a play field's balls through whole flights, frame by frame, and checks what their manager
 * reports and where they end up. A launch is a request: the ball is shown and placed at once,
 * starts moving in the next frame, flies under physics until it lands, then glides back to the
 * launch point and goes idle. Callbacks subscribed during setup collect floor, wall, brick, start
 * and stop events into the fixture, and the tests wait on those lists or on the ball's state.
 * Since a requested ball still counts as stopped, a frame has to pass after a launch before
 * waiting for it to stop means anything.
 */
#include "play_field/ball_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/log.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/swept_circle2d.h"
#include "platform/render/sprite_renderer.h"
#include "play_field/ball_states/ball_drop_state.h"
#include "play_field/ball_states/ball_revert_state.h"
#include "play_field_fixture.h"

namespace Client::Object {
namespace {

using VolleyTest::kBallBrick;
using VolleyTest::kCoinBrick;
using VolleyTest::kFrame;
using VolleyTest::kNormalBrick;

// The angle is measured from straight up and leans right when positive, so sine gives x and cosine
// gives y: 0 yields (0, 1), and 90 yields (1, almost 0). The result has length 1, leaving the
// speed to be set separately.
Platform::Vec3 Direction(float degrees_from_up) {
  const float a = degrees_from_up * Platform::kDeg2Rad;
  return {std::sin(a), std::cos(a), 0};
}

class BallManagerTest : public VolleyTest::PlayFieldTest {
 protected:
  // The first ball exists once the play field is initialised, so it is fetched after that. A null
  // ball is a fatal failure here, which keeps the test bodies from running and dereferencing it.
  void SetUp() override {
    PlayFieldTest::SetUp();
    InitPlayField();
    ball_ = static_cast<BallImpl*>(balls().GetBallAtFirst());
    ASSERT_NE(ball_, nullptr);
    balls().onCollisionFloor.Add([this](Ball* b) { floor_hits.push_back(b); });
    balls().onCollisionBoundary.Add([this](Ball*) { ++boundary_hits; });
    balls().onCollisionBrickNormal.Add([this](Ball*, Brick* brick) { normal_hits.push_back(brick); });
    balls().onCollisionBrickCoin.Add([this](Ball*, Brick* brick) { coin_hits.push_back(brick); });
    balls().onCollisionBrickBall.Add([this](Ball*, Brick* brick) { ball_hits.push_back(brick); });
    balls().onStopMove.Add([this](Ball*) { ++stops; });
    balls().onStartMove.Add([this](Ball*) { ++starts; });
    Frame();  // every ball enters Idle
  }

  BallManager& balls() { return *field_.ball_manager; }
  BallObject& object() { return *ball_->ballObject(); }

  // What the turn rules do for one ball of a volley.
  void Launch(BallImpl& ball, Platform::Vec3 dir, float speed = 18.f) {
    // Each launch puts the ball back on the launch point, so a test that wants another starting
    // place must call SetPosition after this, not before.
    ball.Show(true);
    ball.SetSpeed(speed);
    ball.SetPower(1);
    ball.SetPosition(launcher()->launchPos());
    ball.Move(dir);
  }

  // Borrowed from the manager, which can destroy it; a test that does so must not use the pointer
  // afterwards.
  BallImpl* ball_ = nullptr;
  // These lists and counters run on for the whole test and take events from every ball, so a test
  // with several flights compares against an earlier size instead of expecting an empty list.
  std::vector<Ball*> floor_hits;
  std::vector<Brick*> normal_hits, coin_hits, ball_hits;
  int boundary_hits = 0, stops = 0, starts = 0;
};

TEST_F(BallManagerTest, ANewGamesBallRestsHiddenAtTheStart) {
  EXPECT_EQ(balls().GetCountOfBall(), 1);
  EXPECT_EQ(ball_->uniqueID(), 1);
  EXPECT_EQ(ball_->ballID(), 1);
  EXPECT_TRUE(ball_->isStopped());
  EXPECT_FALSE(object().activeSelf());
  EXPECT_TRUE(balls().IsStoppedBallAll());
  EXPECT_EQ(object().gameObject().layer(), Platform::PhysicsLayers::NameToLayer("Ball"));
  EXPECT_EQ(object().spriteRenderer()->sprite().path().find("ball_01") != std::string::npos, true)
      << "the skin of the ball's record";
}

// With an empty list "all stopped" holds trivially, so a wait for the volley to end does not hang
// when there are no balls. UnInit takes the ball records away too, not just the objects.
TEST_F(BallManagerTest, NoBallsMeansAllStopped) {
  balls().UnInit();
  EXPECT_EQ(balls().GetCountOfBall(), 0);
  EXPECT_EQ(records_->ballCount(), 0);
  EXPECT_TRUE(balls().IsStoppedBallAll());
  EXPECT_EQ(balls().GetBallAtFirst(), nullptr);
  EXPECT_EQ(balls().GetBallByIndex(-1), nullptr);
}

// The fixture's one ball has unique ID 1, so 77 matches nothing. Failure is told by null or false,
// and the list keeps its single ball.
TEST_F(BallManagerTest, UnknownIdsCreateNothing) {
  EXPECT_EQ(balls().CreateBallByBallID(77), nullptr);
  EXPECT_EQ(balls().CreateBallByBallUID(77), nullptr);
  EXPECT_FALSE(balls().DestroyBall(77));
  EXPECT_EQ(balls().GetCountOfBall(), 1);
}

TEST_F(BallManagerTest, AMoveStartsAtTheBallsNextStep) {
  Launch(*ball_, Direction(20));
  EXPECT_TRUE(object().activeSelf()) << "placed and shown in the frame of the request";
  EXPECT_EQ(ball_->position(), launcher()->launchPos());
  EXPECT_EQ(object().velocity(), (Platform::Vec2{0, 0}));
  EXPECT_TRUE(ball_->isStopped());
  // Up to here the ball has zero velocity and still counts as stopped; this frame carries out the
  // requested move.
  Frame();
  EXPECT_FALSE(ball_->isStopped());
  EXPECT_EQ(starts, 1);
  const Platform::Vec2 v = object().velocity();
  EXPECT_NEAR(std::hypot(v.x, v.y), 18.f, 0.05f);
  // Dividing x by y cancels the speed, so this checks direction alone: sin 20 / cos 20 = tan 20,
  // about 0.364.
  EXPECT_NEAR(v.x / v.y, std::tan(20 * Platform::kDeg2Rad), 1e-3f);
  EXPECT_FLOAT_EQ(object().body()->gravityScale(), BallObject::kGravityScale);
}

// Balls at rest are not stepped; those asked for a state are, still in the list's order
// whatever order they were asked in, and rest again once home.
TEST_F(BallManagerTest, BallsAreSteppedInTheListsOrderWhateverOrderTheyAreLaunchedIn) {
  // With the fixture's own ball this makes four. They are launched from index 3 down to 0, at 30,
  // 20, 10 and 0 degrees, yet must report their starts from index 0 up to 3.
  for (int i = 0; i < 3; ++i) ASSERT_NE(balls().CreateBallByBallID(1), nullptr);
  Frame();  // the new balls enter Idle
  std::vector<int> started;
  balls().onStartMove.Add([&](Ball* b) { started.push_back(b->uniqueID()); });
  for (int i = balls().GetCountOfBall() - 1; i >= 0; --i)
    Launch(*static_cast<BallImpl*>(balls().GetBallByIndex(i)), Direction(10.f * static_cast<float>(i)));
  Frame();
  std::vector<int> in_list_order;
  for (int i = 0; i < balls().GetCountOfBall(); ++i) in_list_order.push_back(balls().GetBallByIndex(i)->uniqueID());
  EXPECT_EQ(started, in_list_order);
  ASSERT_TRUE(RunUntil([&] { return balls().IsStoppedBallAll(); }, 20.f));
  for (int i = 0; i < balls().GetCountOfBall(); ++i) {
    const auto* ball = static_cast<BallImpl*>(balls().GetBallByIndex(i));
    EXPECT_TRUE(ball->ballObject()->IsCurrState(BallStateType::Idle));
    // Being stopped is not enough: a ball left with frame work would still be stepped while at
    // rest.
    EXPECT_FALSE(ball->hasFrameWork());
  }
}

TEST_F(BallManagerTest, AFlyingBallComesHomeAndRests) {
  Launch(*ball_, Direction(30));
  ASSERT_TRUE(RunUntil([&] { return !floor_hits.empty(); }, 10.f));
  EXPECT_GE(boundary_hits, 1) << "it bounced off the walls or the ceiling";
  // Stops dead on the floor; the return starts at its next frame.
  EXPECT_EQ(object().velocity(), (Platform::Vec2{0, 0}));
  ASSERT_TRUE(RunUntil([&] { return ball_->isStopped(); }, 2.f));
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(object().activeSelf());
  EXPECT_EQ(ball_->position(), launcher()->launchPos()) << "exactly on the launch point";
  // Still one landing after the trip home: the return along the launch line must not be reported
  // as another floor hit.
  EXPECT_EQ(floor_hits.size(), 1u);
}

TEST_F(BallManagerTest, TheReturnJumpsToTheLaunchLineAndGlides) {
  const Platform::Vec3 home = launcher()->launchPos();
  // A ball that landed far to the left, low on the floor.
  ball_->Show(true);
  // Three units left of home and slightly below it, so the vertical jump and the horizontal glide
  // can be checked apart.
  ball_->SetPosition({home.x - 3, home.y - 0.1f, 0});
  ball_->Revert();
  Frame();
  auto* revert = dynamic_cast<BallRevertState*>(object().GetState(BallStateType::Revert));
  ASSERT_TRUE(object().IsCurrState(BallStateType::Revert));
  EXPECT_EQ(revert->targetPos(), home);
  EXPECT_FLOAT_EQ(ball_->position().y, home.y) << "on the launch line at once";
  // 15 % of the remaining distance per physics step.
  float gap = home.x - ball_->position().x;
  // The first step already falls in the frame that entered the state: 3 * 0.85 = 2.55 units
  // remain, and the next step leaves 2.55 * 0.85 = 2.1675.
  EXPECT_NEAR(gap, 3 * 0.85f, 1e-4f);
  Frame();  // one physics step
  EXPECT_NEAR(home.x - ball_->position().x, gap * 0.85f, 1e-4f);
  EXPECT_FLOAT_EQ(ball_->position().y, home.y);
  // Shrinking by a fraction would never quite reach zero, so the state has to snap to the target
  // to finish. Idle follows one frame after it is done.
  ASSERT_TRUE(RunUntil([&] { return revert->isDone(); }, 2.f));
  EXPECT_EQ(ball_->position(), home) << "snapped exactly onto the target";
  Frame();
  EXPECT_TRUE(object().IsCurrState(BallStateType::Idle));
}

TEST_F(BallManagerTest, ADroppedBallSinksAtFiveUnitsASecond) {
  Ball* gained = balls().CreateBallByBallID(1);
  ASSERT_NE(gained, nullptr);
  auto* impl = static_cast<BallImpl*>(gained);
  // Colour and layer are read before the drop changes them, to be compared once the ball has
  // landed.
  const Platform::Color colour = impl->ballObject()->spriteRenderer()->color();
  const int layer = impl->ballObject()->gameObject().layer();
  // A ball brick in the middle of the field, with a normal brick right under it.
  PlaceBrick(kNormalBrick, {4, 6}, 10);
  gained->SetPosition(field_.tile_manager->GetTilePositionByTilePos({4, 4, 0}));
  gained->Drop();
  Frame();
  ASSERT_TRUE(impl->ballObject()->IsCurrState(BallStateType::Drop));
  EXPECT_EQ(impl->ballObject()->gameObject().layer(), Platform::PhysicsLayers::NameToLayer("Ball_Drop"));
  EXPECT_FLOAT_EQ(impl->ballObject()->spriteRenderer()->color().a, BallDropState::kAlpha);
  const float y0 = gained->position().y;
  Frames(30);
  EXPECT_NEAR(y0 - gained->position().y, 5.f * 30 * kFrame, 1e-3f);
  // Faster game time: still 5 units per second of game time.
  Platform::Time::SetTimeScale(3);
  const float y1 = gained->position().y;
  // Ten frames at triple speed hold as much game time as thirty at normal speed, so the expected
  // distance is the same as above.
  Frames(10);
  Platform::Time::SetTimeScale(1);
  EXPECT_NEAR(y1 - gained->position().y, 5.f * 30 * kFrame, 1e-3f);
  EXPECT_TRUE(normal_hits.empty()) << "a dropping ball passes through bricks";

  ASSERT_TRUE(RunUntil([&] { return impl->ballObject()->IsCurrState(BallStateType::Revert); }, 3.f));
  // The fixture's first ball was never launched, so this single hit belongs to the dropped ball.
  EXPECT_EQ(floor_hits.size(), 1u);
  EXPECT_EQ(impl->ballObject()->spriteRenderer()->color(), colour) << "its colour back";
  EXPECT_EQ(impl->ballObject()->gameObject().layer(), layer) << "and its layer";
  ASSERT_TRUE(RunUntil([&] { return gained->isStopped(); }, 2.f));
  EXPECT_EQ(gained->position(), launcher()->launchPos());
}

TEST_F(BallManagerTest, ContactsWithBricksNameTheBrick) {
  Brick* normal = PlaceBrick(kNormalBrick, {4, 5}, 50);
  Launch(*ball_, Direction(0));
  ASSERT_TRUE(RunUntil([&] { return !normal_hits.empty(); }, 3.f));
  EXPECT_EQ(normal_hits.front(), normal);
  // The ball must be home before it is launched again, or the second flight would cut into the
  // first.
  EXPECT_TRUE(RunUntil([&] { return ball_->isStopped(); }, 5.f));

  // Larger row numbers lie lower in the field, so a ball going straight up column 4 meets the ball
  // brick in row 7, then the coin in row 6, then the normal brick in row 5.
  Brick* coin = PlaceBrick(kCoinBrick, {4, 6}, 1);
  Brick* extra = PlaceBrick(kBallBrick, {4, 7}, 1);
  Frame();
  Launch(*ball_, Direction(0));
  ASSERT_TRUE(RunUntil([&] { return !coin_hits.empty(); }, 3.f));
  // The wait ended on the first coin hit, so finding the ball brick already recorded proves the
  // order.
  EXPECT_EQ(ball_hits, std::vector<Brick*>{extra}) << "passed through the ball brick first";
  EXPECT_EQ(coin_hits, std::vector<Brick*>{coin});
  EXPECT_EQ(normal_hits.size(), 1u) << "a trigger does not deflect: the ball reaches the normal brick again";
  EXPECT_TRUE(RunUntil([&] { return normal_hits.size() == 2; }, 3.f));
}

TEST_F(BallManagerTest, BallsDoNotMeetEachOther) {
  std::vector<BallImpl*> volley{ball_};
  for (int i = 0; i < 4; ++i) volley.push_back(static_cast<BallImpl*>(balls().CreateBallByBallID(1)));
  Frame();
  // All at once from one point along one line: any ball-ball contact would scatter them.
  for (BallImpl* b : volley) Launch(*b, Direction(0));
  Frames(10);
  for (BallImpl* b : volley) {
    EXPECT_NEAR(b->position().x, launcher()->launchPos().x, 1e-4f);
    // All five must also be level with the first one; a contact could shift a ball along the line
    // without moving it sideways.
    EXPECT_NEAR(b->position().y, volley.front()->position().y, 1e-4f);
  }
  EXPECT_TRUE(RunUntil([&] { return balls().IsStoppedBallAll(); }, 10.f));
}

// Elastic, frictionless and never stuck: whatever the launch angle, the ball keeps its
// launch speed through its bounces and comes home.
TEST_F(BallManagerTest, EveryLaunchAngleKeepsItsSpeedAndLands) {
  PlaceBrick(kNormalBrick, {2, 3}, 1000);
  PlaceBrick(kNormalBrick, {5, 4}, 1000);
  PlaceBrick(kNormalBrick, {6, 6}, 1000);
  Frame();
  for (const float angle : {-85.f, -60.f, -33.f, -5.f, 0.f, 12.5f, 45.f, 71.f, 85.f}) {
    SCOPED_TRACE(angle);
    // Landings pile up over the nine angles, so this flight is over when the count rises above its
    // value before the launch.
    const std::size_t landings = floor_hits.size();
    Launch(*ball_, Direction(angle));
    // Lets the requested move begin; sampling earlier would read zero velocity and spoil the
    // minimum speed.
    Frame();
    float min_speed = 1e9f, max_speed = 0;
    double flight = 0;
    // Velocity is sampled before each frame, and the loop ends as soon as a landing is recorded,
    // so the dead stop on the floor is never sampled. The 30 second cap keeps a stuck ball from
    // hanging the test.
    while (floor_hits.size() == landings && flight < 30) {
      const Platform::Vec2 v = object().velocity();
      const float s = std::hypot(v.x, v.y);
      min_speed = std::min(min_speed, s);
      max_speed = std::max(max_speed, s);
      Frame();
      flight += kFrame;
    }
    std::printf("angle %6.1f: landed after %.2f s, speed %.3f..%.3f\n", angle, flight, min_speed, max_speed);
    EXPECT_LT(flight, 15.0);
    EXPECT_GT(min_speed, 17.5f);
    EXPECT_LT(max_speed, 18.5f);
    ASSERT_TRUE(RunUntil([&] { return ball_->isStopped(); }, 3.f));
  }
}

TEST_F(BallManagerTest, ABallOutsideTheFieldLandsInsideIt) {
  Platform::LogCapture log;
  Launch(*ball_, Direction(10));
  Frame();
  // Knocked out of the field through the right wall (a tunnelling contact).
  ball_->SetPosition({6.f, 2.f, 0});
  Frame();
  Frame();
  ASSERT_EQ(floor_hits.size(), 1u) << "it counts as landed";
  EXPECT_TRUE(log.ContainsText("left the field"));
  const auto bounds = balls().fieldBounds();
  ASSERT_TRUE(bounds.has_value());
  EXPECT_LE(ball_->position().x, bounds->max.x) << "landed inside the field";
  ASSERT_TRUE(RunUntil([&] { return ball_->isStopped(); }, 3.f));
  EXPECT_EQ(ball_->position(), launcher()->launchPos());
}

TEST_F(BallManagerTest, ABallFlyingPastTheLimitLandsWhereItIs) {
  Platform::LogCapture log;
  balls().SetMaxFlightSeconds(2.f);
  // Gravity is off for this ball: level across the middle of the field, it sinks only at the
  // least bounce angle after its first wall and needs almost 3 s to reach the floor.
  Launch(*ball_, Direction(90));
  // Replaces the launch point set by Launch while the move is still waiting for its frame, so the
  // flight begins at the centre.
  ball_->SetPosition({0, 0, 0});
  Frame();
  object().EnableGravity(false);
  ASSERT_TRUE(RunUntil([&] { return !floor_hits.empty(); }, 4.f));
  // At 18 units a second the ball covers about 36 units in 2 s; across a field 7 wide that is
  // several wall contacts, so two is a loose lower bound.
  EXPECT_GE(boundary_hits, 2);
  EXPECT_TRUE(log.ContainsText("flew too long"));
  // The field's bottom edge is at y = -4.5, so anything above -3 is clearly not an ordinary floor
  // landing.
  EXPECT_GT(ball_->position().y, -3.f) << "landed where it was, above the floor";
  ASSERT_TRUE(RunUntil([&] { return ball_->isStopped(); }, 3.f));
}

TEST_F(BallManagerTest, TheFlightLimitCountsGameTime) {
  balls().SetMaxFlightSeconds(1.f);
  Launch(*ball_, Direction(90));
  Frame();
  object().EnableGravity(false);
  // At scale 0 frames still run but game time stands still, so 120 of them must add nothing to the
  // flight time. Restoring the scale below lets the limit be reached.
  Platform::Time::SetTimeScale(0);
  Frames(120);
  EXPECT_TRUE(floor_hits.empty()) << "a paused game does not run the limit down";
  Platform::Time::SetTimeScale(1);
  EXPECT_TRUE(RunUntil([&] { return !floor_hits.empty(); }, 2.f));
}

TEST_F(BallManagerTest, WithoutBoundsTheFieldIsTheTileGrid) {
  // A second manager of the same scene, without the scene's rectangle.
  auto& bare = engine_.CreateGameObject("BareBallManager").AddComponent<BallManager>();
  const auto bounds = bare.fieldBounds();
  ASSERT_TRUE(bounds.has_value());
  // The expected rectangle is 7 by 9 units, centred on the origin. The fixture's own manager must
  // give the same one, so both ways of finding the bounds agree.
  EXPECT_EQ(bounds->min, (Platform::Vec2{-3.5f, -4.5f}));
  EXPECT_EQ(bounds->max, (Platform::Vec2{3.5f, 4.5f}));
  EXPECT_EQ(bounds->min, balls().fieldBounds()->min);
  EXPECT_EQ(bounds->max, balls().fieldBounds()->max);
}

TEST_F(BallManagerTest, DestroyBallRemovesItsRecord) {
  // Takes the unique ID, not the ball ID, though both are 1 for this ball. The record must go
  // along with the object, or the two counts would drift apart.
  EXPECT_TRUE(balls().DestroyBall(ball_->uniqueID()));
  EXPECT_EQ(balls().GetCountOfBall(), 0);
  EXPECT_EQ(records_->ballCount(), 0);
}

}  // namespace
}  // namespace Client::Object
