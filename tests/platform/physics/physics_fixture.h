/*
 * Gives each test its own engine and world, so that objects do not carry over between tests. A
 * test places shapes with the builders, attaches a ContactLog where it wants reports, advances
 * time with Step and then reads the recorded entries. Balls move in straight lines at constant
 * speed until they hit something, which lets tests work out expected positions by hand.
 */
#pragma once
// A headless engine with a physics world, and builders for the play-field shapes the
// physics tests need: balls, boxes, walls, and a component that logs contact reports.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/physics.h"

namespace PhysicsTesting {

using namespace Platform;

// Each Step is one physics step of this length, so a ball at 10 units per second covers 5 units in
// 30 steps.
constexpr float kStep = 1.f / 60.f;

// Logs every report its object receives, with the physics step it came in.
class ContactLog final : public Component {
 public:
  // A snapshot taken during delivery. For a trigger report, collision keeps its default value.
  struct Entry {
    std::string other;
    bool trigger = false;
    Collision2D collision;
    std::uint64_t step = 0;
    bool world_locked = false;
    Vec3 own_position;
    Vec2 own_body_position;
  };

  std::vector<Entry> entries;
  // Optional handlers, called after the entry is filled in, so they may disable or destroy objects
  // without losing the record.
  std::function<void(const Collision2D&)> on_collision;
  std::function<void(Collider2D&)> on_trigger;

  void OnCollisionEnter2D(const Collision2D& c) override {
    // The reference holds only until entries grows again, so it is not used after the handler
    // runs.
    Entry& e = Add(c.gameObject->name(), false);
    e.collision = c;
    if (on_collision) on_collision(c);
  }
  void OnTriggerEnter2D(Collider2D& other) override {
    Add(other.gameObject().name(), true);
    if (on_trigger) on_trigger(other);
  }
  int Count(const std::string& other, bool trigger) const {
    int n = 0;
    for (const Entry& e : entries) n += e.other == other && e.trigger == trigger;
    return n;
  }

 private:
  Entry& Add(std::string other, bool trigger) {
    PhysicsWorld& world = PhysicsWorld::Of(engine());
    Entry& e = entries.emplace_back();
    e.other = std::move(other);
    e.trigger = trigger;
    e.step = world.stepCount();
    // Recorded together with both positions so that a test can prove reports arrive after the
    // step, when the transform already matches the body.
    e.world_locked = world.isStepping();
    e.own_position = transform().position();
    // Objects without a body, such as those from Box, leave own_body_position at its default.
    if (const auto* rb = GetComponent<Rigidbody2D>()) e.own_body_position = rb->position();
    return e;
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // Must be declared before world, whose initialiser uses it.
  Engine engine{7};
  PhysicsWorld& world = engine.AddSystem<PhysicsWorld>();

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) engine.Frame(kStep);
  }

  // The middle value of 1 makes a ball rebound at full speed; with 0 it stops on impact.
  static PhysicsMaterial2D Bouncy() { return {0.f, 1.f, 0.f}; }

  GameObject& Ball(const std::string& name, Vec2 position, Vec2 velocity, float radius = 0.15f,
                   const char* layer = "Ball") {
    GameObject& o = engine.CreateGameObject(name);
    o.SetLayer(PhysicsLayers::NameToLayer(layer));
    o.transform().SetPosition(position);
    engine.Build([&] {
      o.AddComponentWith<Rigidbody2D>([&](Rigidbody2D& rb) {
        rb.SetBullet(true);
        // No gravity and no rotation, so only contacts can change the ball's course.
        rb.SetGravityScale(0);
        rb.SetFreezeRotation(true);
        rb.SetVelocity(velocity);
      });
      o.AddComponentWith<CircleCollider2D>([&](CircleCollider2D& c) {
        c.SetRadius(radius);
        c.SetSharedMaterial(Bouncy());
      });
    });
    return o;
  }

  // A collider with no body of its own: it stands on a static body.
  GameObject& Box(const std::string& name, Vec2 position, Vec2 size, bool trigger = false,
                  const char* layer = "Brick") {
    GameObject& o = engine.CreateGameObject(name);
    o.SetLayer(PhysicsLayers::NameToLayer(layer));
    o.transform().SetPosition(position);
    o.AddComponentWith<BoxCollider2D>([&](BoxCollider2D& c) {
      // The size goes into the collider and the scale is left alone, so it is also the size in
      // world units.
      c.SetSize(size);
      c.SetIsTrigger(trigger);
    });
    return o;
  }

  // A closed room of four thick walls around (0, 0) with the inner size given.
  void Room(Vec2 inner, bool edges = false) {
    // Walls lie outside the inner size and overlap at the corners, leaving no gap. Room({4, 4})
    // puts the floor's centre at y = -2.5, covering -3 to -2, and makes it 4 + 2 * 1 = 6 wide.
    const float t = 1.f, hx = inner.x / 2, hy = inner.y / 2;
    if (edges) {
      GameObject& o = engine.CreateGameObject("Walls");
      o.SetLayer(PhysicsLayers::NameToLayer("Boundary"));
      o.AddComponentWith<EdgeCollider2D>([&](EdgeCollider2D& c) {
        // The first point is repeated to close the loop: five points, four sides. This form is one
        // object named "Walls", so reports do not tell floor from ceiling.
        c.SetPoints({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}, {-hx, -hy}});
      });
      return;
    }
    Box("Floor", {0, -hy - t / 2}, {inner.x + 2 * t, t}, false, "Floor");
    Box("Ceiling", {0, hy + t / 2}, {inner.x + 2 * t, t}, false, "Boundary");
    Box("Left", {-hx - t / 2, 0}, {t, inner.y + 2 * t}, false, "Boundary");
    Box("Right", {hx + t / 2, 0}, {t, inner.y + 2 * t}, false, "Boundary");
  }

  static ContactLog& LogOn(GameObject& o) { return o.AddComponent<ContactLog>(); }
  // The object must have a Rigidbody2D, as those from Ball do; the pointer is not checked.
  static Rigidbody2D& Body(GameObject& o) { return *o.GetComponent<Rigidbody2D>(); }
};

}  // namespace PhysicsTesting
