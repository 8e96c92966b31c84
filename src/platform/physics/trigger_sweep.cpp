// Box2D finds a trigger overlap only where a body stands at the end of a step; a fast ball
// can cross a trigger corner between two steps and never stand in it. For bullets we sweep
// their path through the step (bending where they bounced) against trigger fixtures and
// report the crossings that Box2D cannot see: the ones that overlap neither at the start
// of the step (Box2D's own test) nor at its end (Box2D will find those at the next step).
#include <algorithm>

#include "platform/physics/physics_internal.h"

namespace Platform {
namespace {

bool OverlapsAt(const b2Fixture& moving, const b2Transform& at, const b2Fixture& other, int other_child) {
  for (int child = 0; child < moving.GetShape()->GetChildCount(); ++child)
    if (b2TestOverlap(moving.GetShape(), child, other.GetShape(), other_child, at, other.GetBody()->GetTransform()))
      return true;
  return false;
}

bool Crosses(const b2Fixture& moving, const std::vector<b2Vec2>& path, const b2Rot& rotation, const b2Fixture& other,
             int other_child) {
  for (size_t s = 0; s + 1 < path.size(); ++s) {
    const b2Vec2 translation = path[s + 1] - path[s];
    if (translation.LengthSquared() < b2_epsilon) continue;
    const b2Transform from(path[s], rotation);
    for (int child = 0; child < moving.GetShape()->GetChildCount(); ++child) {
      b2DistanceProxy proxy;
      proxy.Set(moving.GetShape(), child);
      b2ShapeCastOutput out;
      if (CastAgainst(other, other_child, proxy, from, translation, &out)) return true;
      // Overlapping at a bend inside the path counts too (the cast reports no hit then).
      if (s > 0 && b2TestOverlap(moving.GetShape(), child, other.GetShape(), other_child, from,
                                 other.GetBody()->GetTransform()))
        return true;
    }
  }
  return false;
}

}  // namespace

void PhysicsWorld::SweepTriggers() {
  // Triggers are few (a row's coin and ball bricks), so each bullet's path is tested
  // against every trigger's box directly rather than through the broad phase.
  std::vector<TriggerPart>& triggers = impl_->sweep_triggers;
  triggers.clear();
  for (const Collider2D* c : impl_->colliders)
    if (c->is_trigger_)
      for (b2Fixture* f : c->fixtures_)
        if (f->GetBody()->IsEnabled())
          for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) triggers.push_back({f, child, f->GetAABB(child)});
  if (triggers.empty()) return;

  std::vector<b2Vec2>& path = impl_->sweep_path;
  std::vector<const b2Fixture*>& reported = impl_->sweep_reported;
  for (Rigidbody2D* rb : impl_->rigidbodies) {
    b2Body* body = rb->body_;
    if (!body || !body->IsEnabled() || !body->IsBullet() || body->GetType() != b2_dynamicBody) continue;
    path.clear();
    path.push_back(ToB2(rb->step_start_));
    for (const Vec2 bounce : rb->step_bounces_) path.push_back(ToB2(bounce));
    path.push_back(body->GetPosition());
    if (path.size() == 2 && (path.back() - path.front()).LengthSquared() < b2_epsilon) continue;
    const b2Rot rotation(body->GetAngle());
    const b2Transform start(path.front(), rotation), end(path.back(), rotation);

    reported.clear();
    for (b2Fixture* moving = body->GetFixtureList(); moving; moving = moving->GetNext()) {
      const Collider2D* moving_collider = ColliderOf(moving);
      if (!moving_collider) continue;
      b2AABB box;
      moving->GetShape()->ComputeAABB(&box, start, 0);
      for (const b2Vec2& point : path)
        for (int child = 0; child < moving->GetShape()->GetChildCount(); ++child) {
          b2AABB at;
          moving->GetShape()->ComputeAABB(&at, b2Transform(point, rotation), child);
          box.Combine(at);
        }
      for (const TriggerPart& t : triggers) {
        b2Fixture* other = t.fixture;
        if (!b2TestOverlap(box, t.box) || other->GetBody() == body) continue;
        if (std::find(reported.begin(), reported.end(), other) != reported.end()) continue;
        if (!impl_->recorder.ShouldCollide(moving, other)) continue;
        // Overlapping at the start, Box2D has seen it; at the end, it will at the next step.
        if (OverlapsAt(*moving, start, *other, t.child) || OverlapsAt(*moving, end, *other, t.child)) continue;
        if (!Crosses(*moving, path, rotation, *other, t.child)) continue;
        PendingContact& p = impl_->pending.emplace_back();
        p.a.Reset(ColliderOf(moving));
        p.b.Reset(ColliderOf(other));
        p.trigger = true;
        p.velocity_a = body->GetLinearVelocity();
        p.velocity_b = other->GetBody()->GetLinearVelocity();
        reported.push_back(other);
      }
    }
  }
}

}  // namespace Platform
