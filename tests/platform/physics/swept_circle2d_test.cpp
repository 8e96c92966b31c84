// Swept circles: exact reflections off walls and corners, narrow gaps, contacts that begin
// once, triggers, and no cost between circles. Positions are checked against the path
// worked out by hand (the straight path folded at the surface).
#include "platform/physics/swept_circle2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "physics_fixture.h"

namespace PhysicsTesting {
namespace {

class SweptCircleTest : public PhysicsTest {
 protected:
  GameObject& Circle(const std::string& name, Vec2 position, Vec2 velocity, float radius = 0.15f,
                     const char* layer = "Ball") {
    GameObject& o = engine.CreateGameObject(name);
    o.SetLayer(PhysicsLayers::NameToLayer(layer));
    o.transform().SetPosition(position);
    engine.Build([&] {
      o.AddComponentWith<SweptCircle2D>([&](SweptCircle2D& c) {
        c.SetRadius(radius);
        c.SetGravityScale(0);
        c.SetVelocity(velocity);
      });
    });
    return o;
  }
  static SweptCircle2D& Swept(GameObject& o) { return *o.GetComponent<SweptCircle2D>(); }

  // Steps until the object has heard a report, at most `steps` steps; the step count taken.
  int StepUntilReport(ContactLog& log, int steps) {
    for (int i = 1; i <= steps; ++i) {
      Step();
      if (!log.entries.empty()) return i;
    }
    return -1;
  }
};

// Each wall of a 7 x 9 room: the circle meets it at the step worked out by hand, is reported
// once with the wall's normal and the point it touched, and after the step stands where the
// path folded at the wall puts it, with the normal part of its velocity reversed.
TEST_F(SweptCircleTest, ABounceOffEachWallIsAnExactReflection) {
  struct Case {
    const char* wall;
    Vec2 start, velocity, normal;
  };
  const Case cases[] = {
      {"Right", {3.0f, 0.5f}, {6, 3}, {-1, 0}},
      {"Left", {-3.0f, -0.5f}, {-6, 2}, {1, 0}},
      {"Ceiling", {1.0f, 4.0f}, {2, 6}, {0, -1}},
      {"Floor", {-1.0f, -4.0f}, {-3, -6}, {0, 1}},
  };
  const float r = 0.15f, hx = 3.5f, hy = 4.5f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wall);
    Room({2 * hx, 2 * hy});
    GameObject* circle = &Circle("ball", c.start, c.velocity, r);
    ContactLog* log = &LogOn(*circle);
    // Distance to go before touching, along the normal, and the time it takes.
    const Vec2 n = c.normal;
    const float wall_at = n.x != 0 ? -n.x * hx : -n.y * hy;  // the wall's inner face
    const float along = n.x != 0 ? c.start.x : c.start.y;
    const float speed_in = -(c.velocity.x * n.x + c.velocity.y * n.y);
    const double t_hit = (std::abs(wall_at - along) - r) / speed_in;
    const int step = StepUntilReport(*log, 60);
    ASSERT_EQ(step, static_cast<int>(std::ceil(t_hit / kStep))) << "reported in the step it touched";
    ASSERT_EQ(log->entries.size(), 1u);
    const auto& hit = log->entries[0];
    EXPECT_EQ(hit.other, c.wall);
    EXPECT_FALSE(hit.trigger);
    EXPECT_NEAR(hit.collision.normal.x, n.x, 1e-6f);
    EXPECT_NEAR(hit.collision.normal.y, n.y, 1e-6f);
    EXPECT_EQ(hit.collision.collider, engine.Find(c.wall)->GetComponent<Collider2D>());
    EXPECT_EQ(hit.collision.otherCollider, nullptr) << "a swept circle has no collider of its own";
    EXPECT_NEAR(hit.collision.relativeVelocity.x, -c.velocity.x, 1e-4f);
    EXPECT_NEAR(hit.collision.relativeVelocity.y, -c.velocity.y, 1e-4f);
    const Vec2 touch = c.start + c.velocity * static_cast<float>(t_hit) - n * r;
    ASSERT_EQ(hit.collision.contactCount, 1);
    EXPECT_NEAR(hit.collision.contacts[0].point.x, touch.x, 1e-4f);
    EXPECT_NEAR(hit.collision.contacts[0].point.y, touch.y, 1e-4f);

    // The straight path folded at the wall.
    const double t = step * static_cast<double>(kStep);
    Vec2 expected = c.start + c.velocity * static_cast<float>(t);
    Vec2 expected_v = c.velocity;
    if (n.x != 0) {
      const float face = wall_at + n.x * r;
      expected.x = 2 * face - expected.x;
      expected_v.x = -expected_v.x;
    } else {
      const float face = wall_at + n.y * r;
      expected.y = 2 * face - expected.y;
      expected_v.y = -expected_v.y;
    }
    const Vec3 p = circle->transform().position();
    std::printf("%-7s hit after %.4f s (step %d), at (%.5f, %.5f), expected (%.5f, %.5f)\n", c.wall, t_hit, step, p.x,
                p.y, expected.x, expected.y);
    EXPECT_NEAR(p.x, expected.x, 1e-5f);
    EXPECT_NEAR(p.y, expected.y, 1e-5f);
    EXPECT_NEAR(Swept(*circle).velocity().x, expected_v.x, 1e-5f);
    EXPECT_NEAR(Swept(*circle).velocity().y, expected_v.y, 1e-5f);

    // Moving away, it hears nothing more until the opposite side.
    Step(3);
    EXPECT_EQ(log->entries.size(), 1u);
    // Tidy up for the next case.
    for (const char* name : {"Floor", "Ceiling", "Left", "Right", "ball"}) engine.Destroy(engine.Find(name));
    Step();
  }
}

// Struck on its corner, a brick sends the circle off along the mirror image about the line
// from the corner to the circle's centre.
TEST_F(SweptCircleTest, ABrickCornerReflectsAboutTheLineToTheCorner) {
  Box("brick", {0, 0}, {1, 1});
  const float r = 0.15f, offset = 0.1f, speed = 6.f;
  GameObject& circle = Circle("ball", {0.5f + offset, -1.5f}, {0, speed}, r);
  ContactLog& log = LogOn(circle);
  // Touching when the centre is r from the corner (0.5, -0.5).
  const float dy = std::sqrt(r * r - offset * offset);
  const Vec2 centre_at_hit{0.5f + offset, -0.5f - dy};
  const Vec2 n{offset / r, -dy / r};
  const double t_hit = (centre_at_hit.y + 1.5f) / speed;
  const int step = StepUntilReport(log, 60);
  ASSERT_EQ(step, static_cast<int>(std::ceil(t_hit / kStep)));
  const Collision2D& hit = log.entries[0].collision;
  std::printf("corner normal (%.5f, %.5f), expected (%.5f, %.5f)\n", hit.normal.x, hit.normal.y, n.x, n.y);
  EXPECT_NEAR(hit.normal.x, n.x, 1e-4f);
  EXPECT_NEAR(hit.normal.y, n.y, 1e-4f);
  EXPECT_NEAR(hit.contacts[0].point.x, 0.5f, 1e-4f);
  EXPECT_NEAR(hit.contacts[0].point.y, -0.5f, 1e-4f);
  const Vec2 v{0, speed};
  const float vn = v.x * n.x + v.y * n.y;
  const Vec2 out = v - n * (2 * vn);
  const Vec2 expected = centre_at_hit + out * static_cast<float>(step * static_cast<double>(kStep) - t_hit);
  EXPECT_NEAR(Swept(circle).velocity().x, out.x, 1e-3f);
  EXPECT_NEAR(Swept(circle).velocity().y, out.y, 1e-3f);
  EXPECT_NEAR(circle.transform().position().x, expected.x, 1e-4f);
  EXPECT_NEAR(circle.transform().position().y, expected.y, 1e-4f);
  EXPECT_NEAR(Swept(circle).velocity().Length(), speed, 1e-4f) << "elastic";
}

// A ball wider than the 8 pixel gap between two bricks (tile 96 pixels): straight at the
// gap it touches both corners at once and comes straight back; a little to either side it
// comes back too. It never sinks into a brick and never stays.
TEST_F(SweptCircleTest, ABallAtAnEightPixelGapComesBackOut) {
  const float px = 1.f / 96.f, brick = 88 * px, gap = 8 * px, r = 15 * px, speed = 18.f;
  const float left_x = -(gap + brick) / 2, right_x = (gap + brick) / 2;
  Box("left brick", {left_x, 0}, {brick, brick});
  Box("right brick", {right_x, 0}, {brick, brick});
  auto distance_to_bricks = [&](Vec2 p) {
    auto to_box = [&](float cx) {
      const float dx = std::max(std::abs(p.x - cx) - brick / 2, 0.f), dy = std::max(std::abs(p.y) - brick / 2, 0.f);
      return std::hypot(dx, dy);
    };
    return std::min(to_box(left_x), to_box(right_x));
  };
  for (const float aim : {0.f, 0.5f * px, 2 * px, 4 * px, -3 * px, 6 * px}) {
    SCOPED_TRACE(aim);
    GameObject& circle = Circle("ball", {aim, -1.5f}, {0, speed}, r);
    ContactLog& log = LogOn(circle);
    float closest = 1e9f;
    int steps = 0;
    for (; steps < 40 && circle.transform().position().y > -1.6f; ++steps) {
      Step();
      closest = std::min(closest, distance_to_bricks(circle.transform().position().xy()));
    }
    const Vec2 v = Swept(circle).velocity();
    std::printf("aim %+.4f: %zu contacts, out at (%+.4f, %.2f) moving (%+.3f, %+.3f) after %d steps, closest %.6f\n",
                aim, log.entries.size(), circle.transform().position().x, circle.transform().position().y, v.x, v.y,
                steps, closest);
    EXPECT_LT(steps, 20) << "it came back out at once";
    EXPECT_LT(v.y, 0) << "heading down, away from the bricks";
    EXPECT_NEAR(v.Length(), speed, 1e-3f);
    EXPECT_GE(closest, r - 1e-4f) << "never inside a brick";
    EXPECT_LE(log.entries.size(), 2u);
    if (aim == 0) {
      EXPECT_EQ(log.Count("left brick", false), 1);
      EXPECT_EQ(log.Count("right brick", false), 1) << "both corners at once";
      ASSERT_EQ(log.entries.size(), 2u);
      EXPECT_EQ(log.entries[0].step, log.entries[1].step);
      EXPECT_NEAR(v.x, 0, 1e-3f) << "straight back";
    }
    engine.Destroy(&circle);
    Step();
  }
}

// Circles never meet each other, and each one's contact is its own: ten circles that strike
// one brick in the same step make ten reports in that step.
TEST_F(SweptCircleTest, ManyCirclesStrikingOneBrickInOneStepEachReport) {
  Box("brick", {0, 1}, {1, 0.5f});
  std::vector<ContactLog*> logs;
  for (int i = 0; i < 10; ++i) logs.push_back(&LogOn(Circle("ball", {-0.3f + 0.06f * i, 0}, {0, 6})));
  // Two circles crossing each other's path meet nothing.
  ContactLog& crossing = LogOn(Circle("crossing", {-2, -1}, {6, 0}));
  LogOn(Circle("crossing the other way", {2, -1}, {-6, 0}));
  Step(20);
  std::uint64_t step = logs[0]->entries.empty() ? 0 : logs[0]->entries[0].step;
  for (ContactLog* log : logs) {
    ASSERT_EQ(log->entries.size(), 1u);
    EXPECT_EQ(log->entries[0].other, "brick");
    EXPECT_EQ(log->entries[0].step, step) << "all in one step";
  }
  EXPECT_TRUE(crossing.entries.empty());
  EXPECT_EQ(world.bodyCount(), 1) << "only the brick's static body: no circle is in Box2D";
}

// A busy step: forty circles strike a wide brick at once, and every report wakes a handful
// of new circles (a ball brick's new ball, at the scale of a large volley), far more than
// the contact lists had room for. The batch being handed out stays where it is: every
// striking circle hears the brick once, with its own normal and point, in the same step
// (under the sanitizers a list moved under the delivery reads freed memory).
TEST_F(SweptCircleTest, CirclesAddedWhileContactsAreDeliveredLeaveTheBatchWhole) {
  Box("brick", {0, 1}, {6, 0.5f});
  constexpr int kStriking = 40;
  constexpr int kAddedPerReport = 8;
  std::vector<ContactLog*> logs;
  int added = 0;
  for (int i = 0; i < kStriking; ++i) {
    ContactLog& log = LogOn(Circle("ball", {-2.4f + 0.12f * i, 0}, {0, 6}));
    log.on_collision = [&](const Collision2D&) {
      for (int k = 0; k < kAddedPerReport; ++k)
        Circle("new", {-2.4f + 0.12f * static_cast<float>(k), -3.f - 0.4f * static_cast<float>(added)}, {0, 0});
      ++added;
    };
    logs.push_back(&log);
  }
  Step(20);
  ASSERT_EQ(added, kStriking);
  const std::uint64_t step = logs[0]->entries.empty() ? 0 : logs[0]->entries[0].step;
  for (int i = 0; i < kStriking; ++i) {
    const ContactLog& log = *logs[static_cast<std::size_t>(i)];
    ASSERT_EQ(log.entries.size(), 1u) << "circle " << i;
    const ContactLog::Entry& e = log.entries[0];
    EXPECT_EQ(e.other, "brick");
    EXPECT_EQ(e.step, step) << "all in one step";
    EXPECT_NEAR(e.collision.normal.x, 0.f, 1e-5f);
    EXPECT_NEAR(e.collision.normal.y, -1.f, 1e-5f);
    ASSERT_EQ(e.collision.contactCount, 1);
    EXPECT_NEAR(e.collision.contacts[0].point.x, -2.4f + 0.12f * static_cast<float>(i), 1e-4f) << "circle " << i;
    EXPECT_NEAR(e.collision.contacts[0].point.y, 0.75f, 1e-4f) << "circle " << i;
  }
  // The new circles rest where they were made and meet nothing.
  Step(5);
  for (const ContactLog* log : logs) EXPECT_EQ(log->entries.size(), 1u);
}

// A trigger reports once when the circle begins to overlap it: crossed within one step,
// overlapped for many steps, and again after the circle has left it and come back.
TEST_F(SweptCircleTest, ATriggerReportsEachTimeTheCircleEntersIt) {
  Room({7, 9});
  Box("thin", {0, 0}, {6.9f, 0.02f}, true);
  Box("deep", {0, 3}, {6.9f, 2}, true);
  GameObject& circle = Circle("ball", {0.3f, -1}, {0, 18}, 0.1f);
  ContactLog& log = LogOn(circle);
  // Up through both, off the ceiling (reached exactly at the end of a step), down through
  // both, off the floor.
  Step(55);
  EXPECT_EQ(log.Count("thin", true), 2) << "crossed inside a step, twice";
  EXPECT_EQ(log.Count("deep", true), 2) << "overlapped for several steps, entered twice";
  EXPECT_EQ(log.Count("Ceiling", false), 1);
  EXPECT_EQ(log.Count("Floor", false), 1);
  // In the order met along the path.
  ASSERT_GE(log.entries.size(), 4u);
  EXPECT_EQ(log.entries[0].other, "thin");
  EXPECT_EQ(log.entries[1].other, "deep");
  EXPECT_EQ(log.entries[2].other, "Ceiling");
}

// The layer matrix decides what a circle meets, and it can change between steps.
TEST_F(SweptCircleTest, TheLayerMatrixDecidesWhatACircleMeets) {
  const int drop = PhysicsLayers::NameToLayer("Ball_Drop"), brick = PhysicsLayers::NameToLayer("Brick");
  world.IgnoreLayerCollision(drop, brick);
  Room({7, 9});
  Box("brick", {0, -1}, {1, 1});
  GameObject& circle = Circle("ball", {0, 2}, {0, -5}, 0.15f, "Ball_Drop");
  ContactLog& log = LogOn(circle);
  Step(90);
  EXPECT_EQ(log.Count("brick", false), 0) << "passes the brick";
  EXPECT_EQ(log.Count("Floor", false), 1);
}

// A circle at rest on the floor, pulled down by gravity with no bounce left, touches it for
// many steps but the contact began once.
TEST_F(SweptCircleTest, ARestingContactBeginsOnce) {
  world.SetGravity({0, -9.81f});
  Room({7, 9});
  GameObject& circle = Circle("ball", {0, -4.2f}, {0, -1});
  Swept(circle).SetGravityScale(1);
  Swept(circle).SetBounciness(0);
  ContactLog& log = LogOn(circle);
  Step(120);
  EXPECT_EQ(log.Count("Floor", false), 1);
  EXPECT_NEAR(circle.transform().position().y, -4.5f + 0.15f, 1e-4f) << "on the floor, not in it";
  // Lifted off and dropped again: a new contact.
  circle.transform().SetPosition({0, -4.0f, 0});
  Step(60);
  EXPECT_EQ(log.Count("Floor", false), 2);
}

// Put inside a brick by the game, a circle is pushed out the shortest way and bounces off
// the face it came out of; switched off, it stays where it is put and meets nothing.
TEST_F(SweptCircleTest, ACircleInsideABrickIsPushedOutAndOneSwitchedOffMeetsNothing) {
  Box("brick", {0, 0}, {1, 1});
  GameObject& circle = Circle("ball", {0.4f, 0.1f}, {-3, 0});
  ContactLog& log = LogOn(circle);
  Step();
  ASSERT_EQ(log.Count("brick", false), 1);
  EXPECT_GT(circle.transform().position().x, 0.5f + 0.15f - 1e-4f) << "out through the nearest face";
  EXPECT_GT(Swept(circle).velocity().x, 0) << "and moving away from it";

  GameObject& idle = Circle("idle", {-2, 0}, {6, 0});
  ContactLog& idle_log = LogOn(idle);
  Swept(idle).SetSimulated(false);
  Step(30);
  EXPECT_EQ(idle.transform().position(), (Vec3{-2, 0, 0}));
  EXPECT_TRUE(idle_log.entries.empty());
  Swept(idle).SetSimulated(true);
  Step(30);
  EXPECT_EQ(idle_log.Count("brick", false), 1);
}

// The step finds a circle's switch by its place in the list: once a circle in the middle has
// gone, each of those after it still moves or rests by its own switch, switched again or not,
// and one made later takes a switch of its own.
TEST_F(SweptCircleTest, EachCircleKeepsItsOwnSwitchAfterOneInTheMiddleGoes) {
  GameObject& first = Circle("first", {-2, -1}, {3, 0});
  GameObject& middle = Circle("middle", {-2, 0}, {3, 0});
  GameObject& resting = Circle("resting", {-2, 1}, {3, 0});
  GameObject& moving = Circle("moving", {-2, 2}, {3, 0});
  Swept(resting).SetSimulated(false);
  Platform::Destroy(&middle);
  Step();  // the middle one goes at the end of this frame
  GameObject& late = Circle("late", {-2, 3}, {3, 0});
  Swept(late).SetSimulated(false);
  const auto x = [](const GameObject& o) { return o.transform().position().x; };
  const float first_x = x(first), moving_x = x(moving);
  Step(10);
  EXPECT_GT(x(first), first_x + 0.4f);
  EXPECT_EQ(x(resting), -2.f) << "switched off: it stays";
  EXPECT_GT(x(moving), moving_x + 0.4f) << "switched on: it moves";
  EXPECT_EQ(x(late), -2.f) << "made switched off: it stays";

  Swept(resting).SetSimulated(true);
  Swept(moving).SetSimulated(false);
  const float stopped_x = x(moving);
  Step(10);
  EXPECT_GT(x(resting), -2.f + 0.4f) << "switched on again: it moves";
  EXPECT_EQ(x(moving), stopped_x) << "switched off now: it stays";
}
}  // namespace
}  // namespace PhysicsTesting
