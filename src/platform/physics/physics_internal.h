#pragma once
// Shared by the physics sources only: the Box2D side of PhysicsWorld.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/swept_circle2d.h"

namespace Platform {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Fixtures made by a collider carry it; bodies made by a Rigidbody2D carry that.
// (Box2D hands out user data only through non-const access.)
inline Collider2D* ColliderOf(const b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}
inline Rigidbody2D* RigidbodyOf(const b2Body* body) {
  return reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

// A contact that began during a step, waiting for the step to end.
struct PendingContact {
  Handle<Collider2D> a;
  Handle<Collider2D> b;
  // A swept circle's contact: the circle met collider b; only the circle hears.
  Handle<SweptCircle2D> circle;
  bool trigger = false;
  int point_count = 0;
  b2Vec2 points[2];
  float separations[2] = {0, 0};
  b2Vec2 normal{0, 0};  // from a towards b
  b2Vec2 velocity_a{0, 0};
  b2Vec2 velocity_b{0, 0};
};

// Box2D calls both from inside Step: record, never touch the game.
class PhysicsWorld::ContactRecorder final : public b2ContactListener, public b2ContactFilter {
 public:
  ContactRecorder(PhysicsWorld& world, Impl& impl) : world_(world), impl_(impl) {}
  bool ShouldCollide(b2Fixture* fixture_a, b2Fixture* fixture_b) override;
  void BeginContact(b2Contact* contact) override;

 private:
  PhysicsWorld& world_;
  Impl& impl_;
};

// One child shape of a trigger fixture with its box, gathered for the trigger sweep.
struct TriggerPart {
  b2Fixture* fixture;
  int child;
  b2AABB box;
};

// A collider near a swept circle, in world space, gathered once per circle and step.
struct CircleObstacle {
  b2Fixture* fixture;
  int child;
  Collider2D* collider;
  bool trigger;
  bool continuing;  // touched or overlapped at the end of the last step
  bool met;         // already reported in this step
  float bounciness;
  // A convex polygon (counter-clockwise, outward normals), a segment (two vertices, two
  // opposite normals) or a circle (one vertex and `radius`).
  int count;
  float radius;
  b2Vec2 vertices[b2_maxPolygonVertices];
  b2Vec2 normals[b2_maxPolygonVertices];
};

// Something a circle met during its step, in the order along its path.
struct CircleEvent {
  float time;  // share of the step
  int obstacle;
  b2Vec2 normal;
  b2Vec2 velocity;  // the circle's, as it met
  b2Vec2 centre;
};

struct PhysicsWorld::Impl {
  Impl(PhysicsWorld& owner, Vec2 gravity) : world(ToB2(gravity)), recorder(owner, *this) {
    world.SetContactListener(&recorder);
    world.SetContactFilter(&recorder);
  }

  b2World world;
  ContactRecorder recorder;
  std::vector<PendingContact> pending;     // filled during the step
  std::vector<PendingContact> delivering;  // the batch being handed out (buffers reused)
  // Every awake physics component, in the order it woke: the order of the syncs.
  std::vector<Rigidbody2D*> rigidbodies;
  std::vector<Collider2D*> colliders;
  int trigger_fixtures = 0;
  // Scratch of the trigger sweep, kept so that a step allocates nothing once warm.
  std::vector<b2Vec2> sweep_path;
  std::vector<TriggerPart> sweep_triggers;
  std::vector<const b2Fixture*> sweep_reported;
  std::vector<b2Fixture*> query_candidates;
  // Swept circles in the order they woke, and the scratch of their sweeps.
  std::vector<SweptCircle2D*> circles;
  // Each circle's `simulated` switch, side by side in the same order: the step passes over
  // the circles at rest or gliding home without touching them.
  std::vector<unsigned char> circle_simulated;
  std::vector<CircleObstacle> circle_obstacles;
  std::vector<CircleEvent> circle_events;
  // Proxies moved or refiltered since the last step: pair them up before it collides.
  bool find_new_contacts = false;
  bool stepping = false;
  bool delivering_contacts = false;  // handlers are running: `delivering` must not move
};

// Pose of an object in the physics' terms.
struct ObjectPose {
  Vec2 position;
  float rotation = 0;  // degrees
};
ObjectPose PoseOf(const Transform& transform);

// Casts `moving` (a shape proxy placed at `from`) along `translation` against one child of
// a fixture. False when it misses or already overlaps at the start.
bool CastAgainst(const b2Fixture& fixture, int child, const b2DistanceProxy& moving, const b2Transform& from,
                 const b2Vec2& translation, b2ShapeCastOutput* output);

}  // namespace Platform
