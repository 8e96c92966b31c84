/*
 * Checks how a rigid body and its object's transform keep in step, and how bodies treat gravity,
 * mass, sleep, colliders, destruction and coroutines that wait for a step. The tests build a small
 * scene on the shared fixture, advance it with Step, and compare the result with arithmetic done
 * by hand. Sixty steps make one second, so a speed of 6 covers 0.1 units a step. Changes made
 * between steps, such as moving a transform or destroying something, are checked after a further
 * Step.
 */
#include "platform/physics/rigidbody2d.h"

#include <cstdio>

#include "platform/physics/physics_fixture.h"

namespace PhysicsTesting {
namespace {

TEST_F(PhysicsTest, TheObjectFollowsAMovingBodyAndTheBodyFollowsAMovedObject) {
  GameObject& root = engine.CreateGameObject("Root");
  root.transform().SetPosition({10, 0, 0});
  GameObject& ball = Ball("Ball", {0, 0}, {6, 0});
  // Keeping the world position gives the ball a local x of -10 under a root at 10, so the one unit
  // it travels in ten steps brings the local x to -9.
  ball.transform().SetParentKeepWorld(&root.transform());
  ball.transform().SetPosition({0, 0, 2});  // world position; z is the drawing depth
  Step(10);
  EXPECT_NEAR(ball.transform().position().x, 1.f, 1e-4f);
  EXPECT_EQ(ball.transform().position().z, 2.f);
  EXPECT_NEAR(ball.transform().localPosition().x, -9.f, 1e-4f);

  // Game code moves it between steps (the way a dropping ball is moved): teleported,
  // keeping its velocity.
  ball.transform().SetPosition({-3, 4, 2});
  // The body still holds its old position here, because a transform written between steps reaches
  // it only when the next step runs.
  EXPECT_NE(Body(ball).position(), (Vec2{-3, 4}));
  Step();
  EXPECT_NEAR(Body(ball).position().x, -3 + 0.1f, 1e-4f);
  EXPECT_NEAR(Body(ball).position().y, 4, 1e-5f);
  EXPECT_EQ(Body(ball).velocity(), (Vec2{6, 0}));

  // Moving the parent carries the body too.
  root.transform().SetPosition({12, 0, 0});
  Step();
  // The root went from 10 to 12, which shifts its child by 2; with two steps of 0.1 since the
  // teleport, x is -3 + 0.2 + 2 = -0.8.
  EXPECT_NEAR(Body(ball).position().x, -3 + 0.2f + 2, 1e-4f);
}

TEST_F(PhysicsTest, RotationSyncsBothWaysUnlessFrozen) {
  GameObject& wheel = engine.CreateGameObject("Wheel");
  engine.Build([&] {
    wheel.AddComponentWith<Rigidbody2D>([](Rigidbody2D& rb) {
      rb.SetGravityScale(0);
      rb.SetAngularDrag(0);
      rb.SetAngularVelocity(90);
    });
    wheel.AddComponent<BoxCollider2D>();
  });
  Step(60);
  std::printf("after one second at 90 deg/s: %.3f deg\n", wheel.transform().rotation());
  EXPECT_NEAR(wheel.transform().rotation(), 90, 0.01f);
  wheel.transform().SetRotation(10);
  Step();
  // One step at 90 degrees a second adds 1.5 to the 10 just set, so the spin survives a rotation
  // written by hand.
  EXPECT_NEAR(Body(wheel).rotation(), 11.5f, 0.01f);

  // Unfrozen, ten steps at this speed would turn the wheel another 15 degrees, to 26.5.
  Body(wheel).SetFreezeRotation(true);
  Body(wheel).SetAngularVelocity(90);
  Step(10);
  EXPECT_NEAR(wheel.transform().rotation(), 11.5f, 0.01f);
}

TEST_F(PhysicsTest, KinematicMovesByVelocityAndStaticStaysPut) {
  GameObject& lift = engine.CreateGameObject("Lift");
  lift.AddComponentWith<Rigidbody2D>([](Rigidbody2D& rb) {
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    rb.SetVelocity({0, 3});
  });
  lift.AddComponent<BoxCollider2D>();
  GameObject& post = engine.CreateGameObject("Post");
  post.AddComponentWith<Rigidbody2D>([](Rigidbody2D& rb) { rb.SetBodyType(RigidbodyType2D::Static); });
  // Gravity is on so that the test can show neither body type responds to it: the lift still rises
  // exactly 3 * 0.5 = 1.5.
  Physics2D::SetGravity({0, -9.81f});
  Step(30);
  EXPECT_NEAR(lift.transform().position().y, 1.5f, 1e-4f);
  EXPECT_EQ(post.transform().position(), Vec3(0, 0, 0));
  EXPECT_EQ(Body(post).velocity(), Vec2());
}

TEST_F(PhysicsTest, GravityScaleAndTheWorldsGravity) {
  EXPECT_EQ(world.gravity(), Vec2());  // none unless the set-up asks
  GameObject& a = engine.CreateGameObject("A");
  a.AddComponent<Rigidbody2D>().SetGravityScale(1);
  a.AddComponent<CircleCollider2D>();
  GameObject& b = engine.CreateGameObject("B");
  b.transform().SetPosition({5, 0});
  b.AddComponent<Rigidbody2D>().SetGravityScale(0.005f);
  b.AddComponent<CircleCollider2D>();
  Step(60);
  EXPECT_EQ(a.transform().position().y, 0.f);
  // Both bodies have been at rest for a second by now, and must still pick up the new gravity.
  // With a scale of 0.005, b should reach only 10 * 0.005 = 0.05 u/s in the next second.
  world.SetGravity({0, -10});
  Step(60);
  const float va = Body(a).velocity().y, vb = Body(b).velocity().y;
  std::printf("after one second of gravity 10: %.4f and %.6f u/s\n", va, vb);
  EXPECT_NEAR(va, -10, 1e-3f);
  EXPECT_NEAR(vb, -0.05f, 1e-5f);
}

TEST_F(PhysicsTest, MassIsTheSettingWhateverTheShapes) {
  GameObject& heavy = engine.CreateGameObject("Heavy");
  heavy.transform().SetPosition({-2, 0});
  heavy.AddComponentWith<Rigidbody2D>([](Rigidbody2D& rb) {
    rb.SetMass(3);
    rb.SetGravityScale(0);
    rb.SetVelocity({4, 0});
  });
  heavy.AddComponentWith<CircleCollider2D>([](CircleCollider2D& c) {
    c.SetRadius(0.25f);
    c.SetSharedMaterial({0, 0, 0});
  });
  GameObject& light = engine.CreateGameObject("Light");
  light.AddComponentWith<Rigidbody2D>([](Rigidbody2D& rb) { rb.SetGravityScale(0); });
  light.AddComponentWith<CircleCollider2D>([](CircleCollider2D& c) {
    c.SetRadius(1);  // sixteen times the area, a third of the mass
    c.SetSharedMaterial({0, 0, 0});
  });
  Step(60);
  // A perfectly plastic hit: they end up moving together at 3*4 / (3 + 1).
  const float v = Body(light).velocity().x;
  std::printf("common speed after a plastic hit of 3 kg at 4 u/s on 1 kg: %.4f\n", v);
  EXPECT_NEAR(v, 3, 1e-3f);
  EXPECT_NEAR(Body(heavy).velocity().x, 3, 1e-3f);
}

TEST_F(PhysicsTest, ABulletNeverSleeps) {
  GameObject& ball = Ball("Ball", {0, 0}, {0, 0});
  Step(120);  // long enough for an ordinary body at rest to fall asleep
  EXPECT_TRUE(Body(ball).IsAwake());
  // The crate is the control: without a body that does fall asleep in the same time, the check on
  // the ball would also pass in a world where nothing sleeps.
  GameObject& crate = engine.CreateGameObject("Crate");
  crate.transform().SetPosition({5, 0});
  crate.AddComponent<Rigidbody2D>().SetGravityScale(0);
  crate.AddComponent<BoxCollider2D>();
  Step(120);
  EXPECT_FALSE(Body(crate).IsAwake());
}

TEST_F(PhysicsTest, CollidersAddedBeforeTheBodyMoveOntoIt) {
  GameObject& ball = engine.CreateGameObject("Ball");
  auto& collider = ball.AddComponent<CircleCollider2D>();
  EXPECT_EQ(collider.attachedRigidbody(), nullptr);
  auto& rb = ball.AddComponent<Rigidbody2D>();
  EXPECT_EQ(collider.attachedRigidbody(), &rb);
  ASSERT_EQ(rb.attachedColliders().size(), 1u);
  rb.SetGravityScale(0);
  rb.SetVelocity({6, 0});
  Step(10);
  // Ten steps at 6 u/s carry the body one unit, so these two points show that the collision shape
  // itself travelled, not just the pointer to the body.
  EXPECT_TRUE(collider.OverlapPoint({1, 0}));
  EXPECT_FALSE(collider.OverlapPoint({0, 0}));
}

TEST_F(PhysicsTest, AColliderOnAChildMovesWithTheParentsBody) {
  GameObject& body = engine.CreateGameObject("Body");
  GameObject& arm = engine.CreateGameObject("Arm", &body);
  arm.transform().SetLocalPosition({2, 0});
  engine.Build([&] {
    body.AddComponentWith<Rigidbody2D>([](Rigidbody2D& rb) {
      rb.SetGravityScale(0);
      rb.SetVelocity({0, 6});
    });
    arm.AddComponent<CircleCollider2D>();
  });
  auto* collider = arm.GetComponent<Collider2D>();
  EXPECT_EQ(collider->attachedRigidbody(), &Body(body));
  Step(10);
  // The arm keeps its offset of 2 in x while the body rises 6 * 10 / 60 = 1, which puts the
  // collider at (2, 1).
  EXPECT_TRUE(collider->OverlapPoint({2, 1}));
  EXPECT_FALSE(collider->OverlapPoint({2, 0}));
}

TEST_F(PhysicsTest, DestroyingTheBodyLeavesItsSurvivingCollidersStanding) {
  GameObject& cart = engine.CreateGameObject("Cart");
  auto& rb = cart.AddComponent<Rigidbody2D>();
  rb.SetGravityScale(0);
  auto& collider = cart.AddComponent<BoxCollider2D>();
  EXPECT_EQ(collider.attachedRigidbody(), &rb);
  Destroy(&rb);
  // The removal is checked after a step. From here on rb must not be used, while the collider
  // reference has to stay valid.
  Step();
  EXPECT_EQ(cart.GetComponent<Rigidbody2D>(), nullptr);
  EXPECT_TRUE(collider.simulated());
  EXPECT_EQ(collider.attachedRigidbody(), nullptr);
  // A ball still bounces off it.
  GameObject& ball = Ball("Ball", {0, -2}, {0, 10});
  ContactLog& log = LogOn(ball);
  // Twenty steps at 10 u/s cover about 3.3 units, enough to reach the cart from 2 below; the ball
  // then moves away, so a single solid contact is expected.
  Step(20);
  EXPECT_EQ(log.Count("Cart", false), 1);
}

TEST_F(PhysicsTest, DestroyingAnObjectTakesItsBodyOut) {
  GameObject& ball = Ball("Ball", {0, 0}, {0, 10});
  const int bodies = world.bodyCount();
  Destroy(&ball);
  Step();
  EXPECT_EQ(world.bodyCount(), bodies - 1);
}

// The order inside a step is what matters: the collision callback sets the flag, then the waiting
// routine resumes and sees it. Were the routine resumed before the callbacks, it would notice the
// hit one step late and seen_at would be contact_step + 1.
TEST_F(PhysicsTest, RoutinesWaitingForTheStepSeeItsContacts) {
  struct Watcher : Component {
    bool hit = false;
    std::uint64_t seen_at = 0;
    void OnCollisionEnter2D(const Collision2D&) override { hit = true; }
    Routine Watch() {
      while (!hit) co_await WaitForFixedUpdate{};
      seen_at = PhysicsWorld::Of(engine()).stepCount();
    }
  };
  GameObject& ball = Ball("Ball", {0, 0}, {0, 20});
  Box("Brick", {0, 2}, {1, 1});
  Watcher& w = ball.AddComponent<Watcher>();
  w.StartCoroutine(w.Watch());
  std::uint64_t contact_step = 0;
  ball.AddComponent<ContactLog>().on_collision = [&](const Collision2D&) { contact_step = world.stepCount(); };
  Step(20);
  // Both step numbers start at 0, so without this check a ball that never hit the brick would pass
  // the comparison below.
  ASSERT_NE(contact_step, 0u);
  EXPECT_EQ(w.seen_at, contact_step);
}

}  // namespace
}  // namespace PhysicsTesting
