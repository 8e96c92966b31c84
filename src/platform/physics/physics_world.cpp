#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cassert>

#include "platform/engine.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/physics/physics_internal.h"

namespace Platform {

ObjectPose PoseOf(const Transform& transform) {
  return {transform.position().xy(), transform.rotation()};
}

PhysicsWorld::PhysicsWorld(Vec2 gravity) : impl_(std::make_unique<Impl>(*this, gravity)) {
  std::fill(std::begin(collision_masks_), std::end(collision_masks_), kAllLayers);
}

PhysicsWorld::~PhysicsWorld() {
  // Normally every physics component has gone before the engine drops its systems; any
  // left over must not reach into the freed world.
  for (Rigidbody2D* rb : impl_->rigidbodies) {
    // With world_ null, a Rigidbody2D destroyed later returns from ReleaseBody at once instead of
    // reaching for the freed list and body.
    rb->world_ = nullptr;
    rb->body_ = nullptr;
    rb->colliders_.clear();
  }
  for (SweptCircle2D* c : impl_->circles) {
    c->world_ = nullptr;
    c->contacts_.clear();
  }
  for (Collider2D* c : impl_->colliders) {
    c->world_ = nullptr;
    c->own_body_ = nullptr;
    c->attached_ = nullptr;
    c->fixtures_.clear();
  }
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  // Asking for the world can therefore create one, with zero gravity.
  if (PhysicsWorld* world = engine.GetSystem<PhysicsWorld>()) return *world;
  return engine.AddSystem<PhysicsWorld>();
}

Vec2 PhysicsWorld::gravity() const { return FromB2(impl_->world.GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 gravity) {
  impl_->world.SetGravity(ToB2(gravity));
  // Sleeping bodies would not feel the change.
  for (b2Body* body = impl_->world.GetBodyList(); body; body = body->GetNext())
    if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
}

bool PhysicsWorld::continuousPhysics() const { return impl_->world.GetContinuousPhysics(); }

void PhysicsWorld::SetContinuousPhysics(bool on) { impl_->world.SetContinuousPhysics(on); }

void PhysicsWorld::SetIterations(int velocity, int position) {
  // Counts below 1 are raised to 1, so the solver always runs at least once.
  velocity_iterations_ = std::max(1, velocity);
  position_iterations_ = std::max(1, position);
}

void PhysicsWorld::IgnoreLayerCollision(int layer_a, int layer_b, bool ignore) {
  if (!PhysicsLayers::IsValid(layer_a) || !PhysicsLayers::IsValid(layer_b)) {
    Log::Error(Format("[Physics] IgnoreLayerCollision({0}, {1}): layers are 0..31", layer_a, layer_b));
    return;
  }
  // Each pair is stored twice and both copies must agree, since LayersCollide reads only the first
  // layer's mask. Ignoring 8 and 9 clears bit 9 in mask 8 and bit 8 in mask 9.
  const auto a = static_cast<unsigned>(layer_a), b = static_cast<unsigned>(layer_b);
  if (ignore) {
    collision_masks_[a] &= ~(1u << b);
    collision_masks_[b] &= ~(1u << a);
  } else {
    collision_masks_[a] |= 1u << b;
    collision_masks_[b] |= 1u << a;
  }
  RefilterAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer_a, int layer_b) const {
  // LayersCollide is false for an invalid layer, so without this test the negation below would
  // report such a pair as ignored.
  if (!PhysicsLayers::IsValid(layer_a) || !PhysicsLayers::IsValid(layer_b)) return false;
  return !LayersCollide(layer_a, layer_b);
}

LayerMask PhysicsWorld::GetLayerCollisionMask(int layer) const {
  return PhysicsLayers::IsValid(layer) ? collision_masks_[static_cast<unsigned>(layer)] : 0;
}

void PhysicsWorld::SetLayerCollisionMask(int layer, LayerMask mask) {
  if (!PhysicsLayers::IsValid(layer)) {
    Log::Error(Format("[Physics] SetLayerCollisionMask({0}): layers are 0..31", layer));
    return;
  }
  const auto l = static_cast<unsigned>(layer);
  // Bits are set or cleared one by one in both directions, so this call also rewrites this layer's
  // bit in the masks of the other layers. If two layers are given masks that disagree about each
  // other, the later call wins.
  for (unsigned other = 0; other < kLayerCount; ++other) {
    const bool meets = ((mask >> other) & 1u) != 0;
    if (meets) {
      collision_masks_[l] |= 1u << other;
      collision_masks_[other] |= 1u << l;
    } else {
      collision_masks_[l] &= ~(1u << other);
      collision_masks_[other] &= ~(1u << l);
    }
  }
  RefilterAll();
}

// Refilter marks a fixture's existing contacts to be checked again and touches its proxies so that
// newly allowed pairs can form. The flag has the next step look for those pairs before it
// collides.
void PhysicsWorld::RefilterAll() {
  for (b2Body* body = impl_->world.GetBodyList(); body; body = body->GetNext())
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
  impl_->find_new_contacts = true;
}

int PhysicsWorld::bodyCount() const { return impl_->world.GetBodyCount(); }
int PhysicsWorld::contactCount() const { return impl_->world.GetContactCount(); }
bool PhysicsWorld::isStepping() const { return impl_->world.IsLocked(); }
b2World& PhysicsWorld::box2d() { return impl_->world; }

void PhysicsWorld::FixedStep(float step_seconds) {
  if (step_seconds <= 0) return;
  assert(!impl_->stepping && "a physics step started from inside a physics step");
  SyncBodiesFromObjects();
  ReserveContacts();
  if (impl_->find_new_contacts) {
    // Box2D would pair moved proxies only after this step's collision pass, a step late.
    const_cast<b2ContactManager&>(impl_->world.GetContactManager()).FindNewContacts();
    impl_->find_new_contacts = false;
  }
  const bool sweep = impl_->trigger_fixtures > 0;
  if (sweep)
    for (Rigidbody2D* rb : impl_->rigidbodies) {
      rb->step_bounces_.clear();
      if (rb->body_) rb->step_start_ = FromB2(rb->body_->GetPosition());
    }
  // Without rigidbodies the world holds static bodies alone (swept circles are no bodies):
  // Box2D's step would move nothing and find no contact, so it is not taken.
  if (!impl_->rigidbodies.empty()) {
    impl_->stepping = true;
    impl_->world.Step(step_seconds, velocity_iterations_, position_iterations_);
    impl_->stepping = false;
  }
  ++step_count_;
  SyncObjectsFromBodies();
  SweepCircles(step_seconds);
  if (sweep) SweepTriggers();
  DeliverContacts();
}

// Room for two contacts a body or circle in both contact lists (and in a circle's sweep,
// for two obstacles and events a body), made before each step and when a circle wakes:
// a whole volley striking at once grows nothing. Never the list being delivered while it
// is handed out: a handler that adds a circle must not move it (the next step makes its
// room).
void PhysicsWorld::ReserveContacts() {
  const std::size_t bodies = static_cast<std::size_t>(impl_->world.GetBodyCount());
  const std::size_t room = 2 * (bodies + impl_->circles.size());
  const auto make_room = [](auto& list, std::size_t size) {
    if (list.capacity() < size) list.reserve(std::max(size, 2 * list.capacity()));
  };
  make_room(impl_->pending, room);
  if (!impl_->delivering_contacts) make_room(impl_->delivering, room);
  if (!impl_->circles.empty()) {
    make_room(impl_->circle_obstacles, 2 * bodies);
    make_room(impl_->circle_events, 2 * bodies);
  }
}

void PhysicsWorld::SyncBodiesFromObjects() {
  for (Rigidbody2D* rb : impl_->rigidbodies) {
    b2Body* body = rb->body_;
    // Disabled bodies are left behind on purpose: Rigidbody2D::OnEnable teleports the body to its
    // object before switching it on.
    if (!body || !body->IsEnabled()) continue;
    const ObjectPose pose = PoseOf(rb->transform());
    // Exact comparison works because the synced values are what the transform itself returned, not
    // the body's own numbers.
    if (pose.position == rb->synced_position_ && pose.rotation == rb->synced_rotation_) continue;
    body->SetTransform(ToB2(pose.position), pose.rotation * kDeg2Rad);
    rb->synced_position_ = pose.position;
    rb->synced_rotation_ = pose.rotation;
    impl_->find_new_contacts = true;
  }
  // Colliders that hold a body of their own follow their objects in the same way, but nothing is
  // written back to them after the step.
  for (Collider2D* c : impl_->colliders) {
    b2Body* body = c->own_body_;
    if (!body) continue;
    const ObjectPose pose = PoseOf(c->transform());
    if (pose.position == c->synced_position_ && pose.rotation == c->synced_rotation_) continue;
    body->SetTransform(ToB2(pose.position), pose.rotation * kDeg2Rad);
    c->synced_position_ = pose.position;
    c->synced_rotation_ = pose.rotation;
    impl_->find_new_contacts = true;
  }
}

void PhysicsWorld::SyncObjectsFromBodies() {
  for (Rigidbody2D* rb : impl_->rigidbodies) {
    const b2Body* body = rb->body_;
    // The step does not move static, sleeping or disabled bodies, so their transforms need no
    // writing.
    if (!body || !body->IsEnabled() || !body->IsAwake() || body->GetType() == b2_staticBody) continue;
    Transform& t = rb->transform();
    const b2Vec2& p = body->GetPosition();
    // Physics knows only x and y; the object's z is carried over so that its depth survives.
    t.SetPosition({p.x, p.y, t.position().z});
    // With rotation frozen, the object keeps the rotation the game gave it.
    if (!body->IsFixedRotation()) t.SetRotation(body->GetAngle() * kRad2Deg);
    // Remember what the transform reads now, rounding included, so that only a move by
    // the game counts as a difference before the next step.
    const ObjectPose pose = PoseOf(t);
    rb->synced_position_ = pose.position;
    rb->synced_rotation_ = pose.rotation;
  }
}

}  // namespace Platform
