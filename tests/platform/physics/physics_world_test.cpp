#include "platform/physics/physics_world.h"

#include <cmath>
#include <cstdio>

#include "platform/physics/physics_fixture.h"

namespace PhysicsTesting {
namespace {

// ---- elastic bounces

struct BounceCase {
  const char* name;
  float degrees;  // launch direction, from +x
  bool edges;
  bool discrete = false;  // continuous collision off, as a field with thick walls may run
};

class BulletBounce : public PhysicsTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BulletBounce, KeepsItsSpeedAndStaysInside) {
  const BounceCase& c = GetParam();
  const Vec2 inner{9, 15};
  const float radius = 0.15f, speed = 20;
  Room(inner, c.edges);
  world.SetContinuousPhysics(!c.discrete);
  const float a = c.degrees * kDeg2Rad;
  GameObject& ball = Ball("Ball", {-2.f, -5.f}, Vec2{std::cos(a), std::sin(a)} * speed, radius);
  Rigidbody2D& rb = Body(ball);

  float slowest = speed, fastest = speed, worst_escape = -1;
  for (int i = 0; i < 600; ++i) {
    Step();
    const float v = rb.velocity().Length();
    slowest = std::min(slowest, v);
    fastest = std::max(fastest, v);
    const Vec3 p = ball.transform().position();
    worst_escape = std::max({worst_escape, std::abs(p.x) - inner.x / 2, std::abs(p.y) - inner.y / 2});
  }
  std::printf("[%s] speed over 600 steps: %.5f .. %.5f (launched at %.1f); deepest centre excursion past a wall face: %.4f\n",
              c.name, slowest, fastest, speed, worst_escape);
  EXPECT_NEAR(slowest, speed, speed * 1e-3f);
  EXPECT_NEAR(fastest, speed, speed * 1e-3f);
  // The centre never gets closer to a wall face than (about) the ball's own radius; without
  // continuous collision a ball may sink up to one step's travel into a thick wall, never
  // through it.
  EXPECT_LT(worst_escape, c.discrete ? speed * kStep : -radius + 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Angles, BulletBounce,
                         ::testing::Values(BounceCase{"steep", 63.f, false}, BounceCase{"diagonal", 45.f, false},
                                           BounceCase{"shallow_1deg", 1.f, false},
                                           BounceCase{"shallow_0_2deg", 0.2f, false},
                                           BounceCase{"near_vertical", 89.7f, false},
                                           BounceCase{"edges_shallow", 0.5f, true},
                                           BounceCase{"edges_steep", 71.f, true},
                                           BounceCase{"discrete_diagonal", 45.f, false, true},
                                           BounceCase{"discrete_shallow_1deg", 1.f, false, true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(PhysicsTest, SlowBouncesStayElastic) {
  Room({4, 4});
  GameObject& ball = Ball("Ball", {0, 0}, {0, -0.4f});
  Step(600);
  const float v = Body(ball).velocity().Length();
  std::printf("speed of a 0.4 u/s ball after 600 steps of wall bounces: %.5f\n", v);
  EXPECT_NEAR(v, 0.4f, 1e-3f);
}

// ---- contact reports

TEST_F(PhysicsTest, CollisionIsDeliveredOnceToBothObjectsAfterTheStep) {
  GameObject& ball = Ball("Ball", {0, 0}, {0, 20});
  GameObject& brick = Box("Brick", {0, 3}, {1, 1});
  ContactLog& ball_log = LogOn(ball);
  ContactLog& brick_log = LogOn(brick);
  std::vector<std::string> order;
  ball_log.on_collision = [&](const Collision2D&) { order.push_back("ball"); };
  brick_log.on_collision = [&](const Collision2D&) { order.push_back("brick"); };
  engine.onPhysicsStep.Add([&] { order.push_back("step done"); });

  Step(30);
  ASSERT_EQ(ball_log.Count("Brick", false), 1);
  ASSERT_EQ(brick_log.Count("Ball", false), 1);
  EXPECT_EQ(ball_log.entries.size(), 1u);
  const auto& seen_by_ball = ball_log.entries[0];
  const auto& seen_by_brick = brick_log.entries[0];
  EXPECT_FALSE(seen_by_ball.world_locked);
  EXPECT_EQ(seen_by_ball.step, seen_by_brick.step);
  // The step has finished: the ball's object already stands where the step left it.
  EXPECT_EQ(seen_by_ball.own_position.xy(), seen_by_ball.own_body_position);
  EXPECT_GT(seen_by_ball.own_position.y, 2.f);

  const Collision2D& hit = seen_by_ball.collision;
  std::printf("ball's view: normal (%.3f, %.3f), relative velocity (%.2f, %.2f), %d point(s) at y %.3f\n",
              hit.normal.x, hit.normal.y, hit.relativeVelocity.x, hit.relativeVelocity.y, hit.contactCount,
              hit.contactCount ? hit.contacts[0].point.y : 0.f);
  EXPECT_EQ(hit.gameObject, &brick);
  EXPECT_EQ(hit.collider, brick.GetComponent<Collider2D>());
  EXPECT_EQ(hit.otherCollider, ball.GetComponent<Collider2D>());
  EXPECT_EQ(hit.otherRigidbody, &Body(ball));
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.normal.y, -1, 1e-4f);  // away from the brick, towards the ball
  EXPECT_NEAR(hit.relativeVelocity.y, -20, 1e-3f);
  ASSERT_GE(hit.contactCount, 1);
  EXPECT_NEAR(hit.contacts[0].point.y, 2.5f, 0.02f);
  const Collision2D& other_view = seen_by_brick.collision;
  EXPECT_EQ(other_view.gameObject, &ball);
  EXPECT_NEAR(other_view.normal.y, 1, 1e-4f);
  EXPECT_NEAR(other_view.relativeVelocity.y, 20, 1e-3f);
  // Both objects hear of it before the step's routines and listeners run.
  ASSERT_EQ(order.size(), 2u + 30u);
  const auto first_report = std::find_if(order.begin(), order.end(), [](const std::string& e) { return e != "step done"; });
  ASSERT_LE(first_report + 2, order.end());
  EXPECT_NE(*first_report, *(first_report + 1));
  EXPECT_EQ(*(first_report + 2), "step done");
  // It bounced back.
  EXPECT_LT(Body(ball).velocity().y, -19.9f);
}

TEST_F(PhysicsTest, EveryNewContactIsReportedAgain) {
  Room({4, 4});
  GameObject& ball = Ball("Ball", {0, 0}, {0, 20});
  ContactLog& log = LogOn(ball);
  // 20 units of travel: the ceiling at 1.85, then a wall every 3.7 (4 minus the ball's
  // diameter): 1.85, 5.55, 9.25, 12.95, 16.65.
  Step(60);
  const int floor = log.Count("Floor", false), ceiling = log.Count("Ceiling", false);
  std::printf("one second at 20 u/s in a 4-unit room: %d ceiling and %d floor contacts\n", ceiling, floor);
  EXPECT_EQ(ceiling, 3);
  EXPECT_EQ(floor, 2);
  for (size_t i = 1; i < log.entries.size(); ++i) EXPECT_NE(log.entries[i].other, log.entries[i - 1].other);
}

TEST_F(PhysicsTest, TriggerReportsOverlapAndDeflectsNothing) {
  GameObject& ball = Ball("Ball", {0, 0}, {0, 10});
  GameObject& coin = Box("Coin", {0, 2}, {1, 1}, true);
  ContactLog& ball_log = LogOn(ball);
  ContactLog& coin_log = LogOn(coin);
  Step(40);
  EXPECT_EQ(ball_log.Count("Coin", true), 1);
  EXPECT_EQ(coin_log.Count("Ball", true), 1);
  EXPECT_EQ(ball_log.Count("Coin", false), 0);
  EXPECT_EQ(Body(ball).velocity(), (Vec2{0, 10}));
  EXPECT_GT(ball.transform().position().y, 3.f);
}

TEST_F(PhysicsTest, FastBallCrossingATriggerBetweenStepsIsReported) {
  // 30 u/s: half a unit per step, the ball's centre at x = -0.5 and then 0. The small
  // trigger lies between the two, low enough for the ball's top to graze it, so no step
  // ends with the ball inside it.
  GameObject& ball = Ball("Ball", {-3.f, 0.f}, {30, 0}, 0.1f);
  GameObject& coin = Box("Coin", {-0.25f, 0.17f}, {0.2f, 0.2f}, true);
  ContactLog& ball_log = LogOn(ball);
  ContactLog& coin_log = LogOn(coin);
  Step(20);
  EXPECT_EQ(ball_log.Count("Coin", true), 1);
  EXPECT_EQ(coin_log.Count("Ball", true), 1);
  EXPECT_EQ(Body(ball).velocity(), (Vec2{30, 0}));
}

TEST_F(PhysicsTest, TriggerCrossedAfterABounceInTheSameStepIsReported) {
  // The ball reaches the wall mid-step and comes back through the thin trigger before the
  // step ends; the straight line from start to end of the step would miss it.
  Box("Wall", {2.f, 0}, {1, 10}, false, "Boundary");
  GameObject& ball = Ball("Ball", {1.5f - 0.1f - 0.2f, 0.f}, {30, 30}, 0.1f);
  GameObject& coin = Box("Coin", {1.3f, 0.46f}, {0.05f, 0.05f}, true);
  ContactLog& log = LogOn(ball);
  LogOn(coin);
  Step(3);
  EXPECT_EQ(log.Count("Wall", false), 1);
  EXPECT_EQ(log.Count("Coin", true), 1);
}

// ---- layers

TEST_F(PhysicsTest, BallsPassThroughEachOtherWhenTheirLayerIgnoresItself) {
  const int ball_layer = PhysicsLayers::NameToLayer("Ball");
  world.IgnoreLayerCollision(ball_layer, ball_layer);
  GameObject& a = Ball("A", {-2, 0}, {10, 0});
  GameObject& b = Ball("B", {2, 0}, {-10, 0});
  ContactLog& log = LogOn(a);
  Step(30);
  EXPECT_TRUE(log.entries.empty());
  EXPECT_GT(a.transform().position().x, 2.f);
  EXPECT_LT(b.transform().position().x, -2.f);
}

TEST_F(PhysicsTest, DropLayerMeetsOnlyTheFloor) {
  const int drop = PhysicsLayers::NameToLayer("Ball_Drop");
  world.SetLayerCollisionMask(drop, PhysicsLayers::GetMask({"Floor"}));
  EXPECT_TRUE(world.GetIgnoreLayerCollision(drop, PhysicsLayers::NameToLayer("Brick")));
  EXPECT_TRUE(world.GetIgnoreLayerCollision(PhysicsLayers::NameToLayer("Boundary"), drop));
  EXPECT_FALSE(world.GetIgnoreLayerCollision(drop, PhysicsLayers::NameToLayer("Floor")));

  Box("Brick", {0, 0}, {1, 1});
  Box("Coin", {0, -2}, {1, 1}, true);
  Box("Wall", {0, -4}, {4, 0.5f}, false, "Boundary");
  Box("Floor", {0, -6}, {4, 0.5f}, false, "Floor");
  GameObject& ball = Ball("Ball", {0, 2}, {0, -10}, 0.15f, "Ball_Drop");
  ContactLog& log = LogOn(ball);
  Step(90);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].other, "Floor");
}

TEST_F(PhysicsTest, ChangingTheLayerAtRunTimeTakesEffectAtTheNextStep) {
  const int drop = PhysicsLayers::NameToLayer("Ball_Drop");
  world.SetLayerCollisionMask(drop, PhysicsLayers::GetMask({"Floor"}));
  Box("Low", {0, 2}, {1, 1});
  Box("High", {0, 5}, {1, 1});
  GameObject& ball = Ball("Ball", {0, 0}, {0, 10});
  ContactLog& log = LogOn(ball);
  ball.SetLayer(drop);
  Step(20);  // through the low brick, under the high one
  EXPECT_TRUE(log.entries.empty());
  ASSERT_GT(ball.transform().position().y, 3.f);
  ASSERT_LT(ball.transform().position().y, 4.f);
  ball.SetLayer(PhysicsLayers::NameToLayer("Ball"));
  Step(10);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].other, "High");
  EXPECT_LT(Body(ball).velocity().y, 0);

  // And back: on its way down it passes the low brick again.
  ball.SetLayer(drop);
  Step(40);
  EXPECT_EQ(log.entries.size(), 1u);
  EXPECT_LT(ball.transform().position().y, 0.f);
}

// ---- changes from inside handlers

TEST_F(PhysicsTest, HandlersMayDestroyAndCreateBodies) {
  GameObject& a = Ball("A", {-0.5f, 0}, {0, 20});
  GameObject& b = Ball("B", {0.5f, 0}, {0, 20});
  const int ball_layer = PhysicsLayers::NameToLayer("Ball");
  world.IgnoreLayerCollision(ball_layer, ball_layer);
  GameObject& brick = Box("Brick", {0, 2}, {3, 1});
  ContactLog& brick_log = LogOn(brick);
  ContactLog& a_log = LogOn(a);
  ContactLog& b_log = LogOn(b);
  int spawned = 0, brick_heard = 0;
  brick_log.on_collision = [&](const Collision2D& c) {
    ++brick_heard;
    // The brick goes at the first hit; the ball that hit it is stopped and switched off
    // at once, and a new ball appears.
    Destroy(&brick);
    c.gameObject->GetComponent<Rigidbody2D>()->SetVelocity({});
    c.gameObject->SetActive(false);
    Ball("Spawn" + std::to_string(++spawned), {0, -3}, {0, 5});
  };
  Step(20);
  // Both balls reached the brick in the same step: its first report ended its part.
  EXPECT_EQ(brick_heard, 1);
  EXPECT_EQ(spawned, 1);
  // The ball switched off before its turn heard nothing; the other one did.
  EXPECT_EQ(a_log.Count("Brick", false) + b_log.Count("Brick", false), 1);
  EXPECT_NE(a.activeSelf(), b.activeSelf());
  EXPECT_EQ((a.activeSelf() ? a_log : b_log).Count("Brick", false), 1);
  Step(60);
  EXPECT_EQ(engine.Find("Brick"), nullptr);
  GameObject* spawn = engine.Find("Spawn1");
  ASSERT_NE(spawn, nullptr);
  EXPECT_GT(spawn->transform().position().y, 2.f);  // nothing left to stop it
}

TEST_F(PhysicsTest, DestroyingTheReceiverSkipsItsLaterReports) {
  const int ball_layer = PhysicsLayers::NameToLayer("Ball");
  world.IgnoreLayerCollision(ball_layer, ball_layer);
  GameObject& ball = Ball("Ball", {0, 0}, {0, 20}, 0.5f);
  Box("Left", {-0.4f, 1.5f}, {0.5f, 1});
  Box("Right", {0.4f, 1.5f}, {0.5f, 1});
  int heard = 0;
  LogOn(ball).on_collision = [&](const Collision2D&) {
    ++heard;
    Destroy(&ball);
  };
  Step(10);  // the log goes with the ball
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(engine.Find("Ball"), nullptr);
  Step(10);
}

TEST_F(PhysicsTest, SwitchingOffAColliderFromAHandlerIsSafe) {
  const int ball_layer = PhysicsLayers::NameToLayer("Ball");
  world.IgnoreLayerCollision(ball_layer, ball_layer);
  GameObject& a = Ball("A", {-0.3f, 0}, {0, 20});
  GameObject& b = Ball("B", {0.3f, 0}, {0, 20});
  GameObject& brick = Box("Brick", {0, 2}, {2, 1});
  int heard = 0;
  for (GameObject* ball : {&a, &b})
    LogOn(*ball).on_collision = [&](const Collision2D& c) {
      ++heard;
      c.collider->SetEnabled(false);  // its shapes go now, with a report still queued
    };
  Step(20);
  EXPECT_EQ(heard, 2);
  EXPECT_FALSE(brick.GetComponent<Collider2D>()->simulated());
  brick.GetComponent<Collider2D>()->SetEnabled(true);
  Body(a).SetVelocity({0, -20});
  Step(20);
  EXPECT_EQ(heard, 2);
}

// ---- active flag

TEST_F(PhysicsTest, InactiveObjectsAreOutOfPhysics) {
  GameObject& ball = Ball("Ball", {0, 0}, {0, 10});
  GameObject& brick = Box("Brick", {0, 2}, {1, 1});
  ContactLog& log = LogOn(ball);
  ball.SetActive(false);
  Step(10);
  EXPECT_EQ(ball.transform().position(), Vec3(0, 0, 0));
  EXPECT_FALSE(Body(ball).simulated());

  brick.SetActive(false);
  ball.SetActive(true);
  Step(30);
  EXPECT_TRUE(log.entries.empty());
  EXPECT_GT(ball.transform().position().y, 4.f);

  // Back on, and moved by the game while off: the ball hits it where it now stands.
  brick.transform().SetPosition({0, 8});
  brick.SetActive(true);
  Step(30);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].other, "Brick");
  EXPECT_NEAR(log.entries[0].collision.contacts[0].point.y, 7.5f, 0.02f);
}

TEST_F(PhysicsTest, ADisabledColliderTakesNoPart) {
  GameObject& ball = Ball("Ball", {0, 0}, {0, 10});
  GameObject& brick = Box("Brick", {0, 2}, {1, 1});
  ContactLog& log = LogOn(ball);
  brick.GetComponent<Collider2D>()->SetEnabled(false);
  Step(30);
  EXPECT_TRUE(log.entries.empty());
  EXPECT_FALSE(brick.GetComponent<Collider2D>()->simulated());
}

// ---- determinism

std::vector<Vec3> RunField(std::uint64_t seed) {
  Engine engine(seed);
  engine.AddSystem<PhysicsWorld>();
  std::vector<GameObject*> balls;
  // Built without the fixture's engine: the same builders, by hand.
  auto box = [&](Vec2 p, Vec2 s, const char* layer) {
    GameObject& o = engine.CreateGameObject("Box");
    o.SetLayer(PhysicsLayers::NameToLayer(layer));
    o.transform().SetPosition(p);
    o.AddComponentWith<BoxCollider2D>([&](BoxCollider2D& c) { c.SetSize(s); });
  };
  box({0, -8.5f}, {11, 1}, "Floor");
  box({0, 8.5f}, {11, 1}, "Boundary");
  box({-5, 0}, {1, 18}, "Boundary");
  box({5, 0}, {1, 18}, "Boundary");
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) box({-3.f + 1.5f * c, 1.f + 1.5f * r}, {1, 1}, "Brick");
  for (int i = 0; i < 40; ++i) {
    GameObject& o = engine.CreateGameObject("Ball");
    o.SetLayer(PhysicsLayers::NameToLayer("Ball"));
    o.transform().SetPosition({-3.f + 0.15f * i, -6.f});
    const float a = (20.f + 3.5f * i) * kDeg2Rad;
    engine.Build([&] {
      o.AddComponentWith<Rigidbody2D>([&](Rigidbody2D& rb) {
        rb.SetBullet(true);
        rb.SetGravityScale(0.005f);
        rb.SetVelocity(Vec2{std::cos(a), std::sin(a)} * 18.f);
      });
      o.AddComponentWith<CircleCollider2D>([&](CircleCollider2D& c) {
        c.SetRadius(0.12f);
        c.SetSharedMaterial({0, 1, 0});
      });
    });
    balls.push_back(&o);
  }
  PhysicsWorld::Of(engine).SetGravity({0, -9.81f});
  for (int i = 0; i < 300; ++i) engine.Frame(kStep);
  std::vector<Vec3> out;
  for (GameObject* b : balls) out.push_back(b->transform().position());
  return out;
}

TEST(PhysicsDeterminism, TheSameSetUpGivesTheSamePositions) {
  const std::vector<Vec3> first = RunField(1);
  const std::vector<Vec3> second = RunField(2);  // the physics draws nothing random
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "ball " << i;
  std::printf("ball 0 after 300 steps: (%.6f, %.6f)\n", first[0].x, first[0].y);
}

}  // namespace
}  // namespace PhysicsTesting
