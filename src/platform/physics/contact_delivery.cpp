// Contacts: recorded while Box2D steps, handed to the game after the step.
#include <cassert>

#include "platform/component.h"
#include "platform/physics/physics_internal.h"

namespace Platform {

bool PhysicsWorld::ContactRecorder::ShouldCollide(b2Fixture* fixture_a, b2Fixture* fixture_b) {
  const Collider2D* a = ColliderOf(fixture_a);
  const Collider2D* b = ColliderOf(fixture_b);
  if (!a || !b) return b2ContactFilter::ShouldCollide(fixture_a, fixture_b);
  return world_.LayersCollide(a->layer(), b->layer());
}

void PhysicsWorld::ContactRecorder::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (!a || !b) return;
  b2Body* ba = fa->GetBody();
  b2Body* bb = fb->GetBody();

  PendingContact& p = impl_.pending.emplace_back();
  p.a.Reset(a);
  p.b.Reset(b);
  p.trigger = fa->IsSensor() || fb->IsSensor();
  p.velocity_a = ba->GetLinearVelocity();
  p.velocity_b = bb->GetLinearVelocity();
  if (p.trigger) return;

  b2WorldManifold manifold;
  contact->GetWorldManifold(&manifold);
  p.point_count = contact->GetManifold()->pointCount;
  p.normal = manifold.normal;
  for (int i = 0; i < p.point_count; ++i) {
    p.points[i] = manifold.points[i];
    p.separations[i] = manifold.separations[i];
  }
  // A bullet bounces here: its path through the step bends, and the trigger sweep must
  // follow the bend. During continuous collision the body stands at the moment of impact.
  if (impl_.trigger_fixtures > 0)
    for (b2Body* body : {ba, bb})
      if (Rigidbody2D* rb = RigidbodyOf(body); rb && body->IsBullet()) rb->step_bounces_.push_back(FromB2(body->GetPosition()));
}

namespace {

// The receiver still wants reports: alive, not on its way out, active.
bool Receives(const Component* self) {
  if (!self) return false;
  const GameObject& object = self->gameObject();
  return object.alive() && !object.destroyRequested() && object.activeInHierarchy();
}

template <typename Self, typename Call>
void NotifyComponents(const Handle<Self>& self, const Call& call) {
  if (!Receives(self.get())) return;
  GameObject& object = self->gameObject();
  const Handle<GameObject> object_handle(&object);
  // Components added by a handler wait for the next contact.
  const size_t count = object.components().size();
  for (size_t i = 0; i < count; ++i) {
    // A handler may have deactivated or destroyed the object.
    if (!object_handle || !Receives(self.get()) || i >= object.components().size()) return;
    Component* c = object.components()[i].get();
    if (c->alive() && c->enabled()) call(*c);
  }
}

Collision2D MakeCollision(const PendingContact& p, Collider2D& self, Collider2D& other, bool self_is_a) {
  Collision2D c;
  c.collider = &other;
  c.otherCollider = &self;
  c.rigidbody = other.attachedRigidbody();
  c.otherRigidbody = self.attachedRigidbody();
  c.gameObject = &other.gameObject();
  c.transform = &other.transform();
  // Box2D's normal points from a to b; the receiver's points away from the other.
  const b2Vec2 normal = self_is_a ? -p.normal : p.normal;
  const b2Vec2 relative = self_is_a ? p.velocity_b - p.velocity_a : p.velocity_a - p.velocity_b;
  c.relativeVelocity = FromB2(relative);
  c.normal = FromB2(normal);
  c.contactCount = p.point_count;
  for (int i = 0; i < p.point_count; ++i)
    c.contacts[static_cast<size_t>(i)] = {FromB2(p.points[i]), c.normal, p.separations[i]};
  return c;
}

// A swept circle met a collider: the circle has no collider or body of its own to name.
void DeliverToCircle(const PendingContact& p) {
  const Handle<Collider2D>& other = p.b;
  if (!p.circle || !other) return;
  if (p.trigger) {
    NotifyComponents(p.circle, [&](Component& c) {
      if (Collider2D* o = other.get()) c.OnTriggerEnter2D(*o);
    });
    return;
  }
  Collision2D collision;
  collision.collider = other.get();
  collision.rigidbody = other->attachedRigidbody();
  collision.gameObject = &other->gameObject();
  collision.transform = &other->transform();
  collision.relativeVelocity = FromB2(p.velocity_b - p.velocity_a);
  collision.normal = FromB2(-p.normal);
  collision.contactCount = p.point_count;
  for (int i = 0; i < p.point_count; ++i)
    collision.contacts[static_cast<size_t>(i)] = {FromB2(p.points[i]), collision.normal, p.separations[i]};
  NotifyComponents(p.circle, [&](Component& c) {
    if (other) c.OnCollisionEnter2D(collision);
  });
}

void DeliverSide(const PendingContact& p, bool to_a) {
  const Handle<Collider2D>& self = to_a ? p.a : p.b;
  const Handle<Collider2D>& other = to_a ? p.b : p.a;
  if (!self || !other) return;
  if (p.trigger) {
    NotifyComponents(self, [&](Component& c) {
      if (Collider2D* o = other.get()) c.OnTriggerEnter2D(*o);
    });
    return;
  }
  const Collision2D collision = MakeCollision(p, *self, *other, to_a);
  NotifyComponents(self, [&](Component& c) {
    if (other) c.OnCollisionEnter2D(collision);
  });
}

}  // namespace

void PhysicsWorld::DeliverContacts() {
  assert(!impl_->stepping);
  // Handlers may create bodies and circles and move objects but cannot step, so nothing
  // joins the batch while it is handed out. Swapping keeps both buffers' capacity. The
  // walk goes by index over the batch's own count, and nothing makes room in the batch
  // while it runs (a circle woken by a handler makes room in the other list only).
  std::vector<PendingContact>& batch = impl_->delivering;
  batch.clear();
  batch.swap(impl_->pending);
  impl_->delivering_contacts = true;
  const std::size_t count = batch.size();
  for (std::size_t i = 0; i < count; ++i) {
    const PendingContact& p = batch[i];
    if (p.circle.raw()) {
      DeliverToCircle(p);
      continue;
    }
    DeliverSide(p, true);
    DeliverSide(p, false);
  }
  impl_->delivering_contacts = false;
  batch.clear();
}

}  // namespace Platform
