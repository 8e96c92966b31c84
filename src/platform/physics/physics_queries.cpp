// Ray and circle casts for game code (the aiming guide).
#include <cmath>

#include "platform/physics/physics_internal.h"

namespace Platform {

// The fixture stands still as proxy A and the moving shape carries the whole translation as proxy
// B, so lambda is the share of the translation covered when they touch.
bool CastAgainst(const b2Fixture& fixture, int child, const b2DistanceProxy& moving, const b2Transform& from,
                 const b2Vec2& translation, b2ShapeCastOutput* output) {
  b2ShapeCastInput input;
  input.proxyA.Set(fixture.GetShape(), child);
  input.proxyB = moving;
  input.transformA = fixture.GetBody()->GetTransform();
  input.transformB = from;
  input.translationB = translation;
  return b2ShapeCast(output, &input) && output->lambda >= 0 && output->lambda <= 1;
}

namespace {

// A fixture without a collider is never accepted, which is what lets MakeHit use the collider
// without testing it.
bool Accepts(const b2Fixture& fixture, LayerMask mask, bool hit_triggers) {
  const Collider2D* c = ColliderOf(&fixture);
  if (!c) return false;
  if (fixture.IsSensor() && !hit_triggers) return false;
  return ((mask >> c->layer()) & 1u) != 0;
}

// Normalises the direction and caps the length; false for a query that cannot hit.
bool PrepareQuery(Vec2& direction, float& distance) {
  // The negated comparison turns away NaN as well as zero and negative distances.
  if (!(distance > 0)) return false;
  if (!std::isfinite(distance) || distance > PhysicsWorld::kMaxQueryDistance) distance = PhysicsWorld::kMaxQueryDistance;
  const float length = direction.Length();
  // A direction this short has no dependable heading, and dividing by its length could give
  // infinite or NaN components.
  if (!(length > 1e-6f) || !std::isfinite(length)) return false;
  direction = direction / length;
  return true;
}

// The distance must be the one PrepareQuery left, since the fraction is a share of that capped
// length: 0.25 of 40 units gives a hit distance of 10.
RaycastHit2D MakeHit(b2Fixture& fixture, Vec2 point, Vec2 normal, Vec2 centroid, float fraction, float distance) {
  RaycastHit2D hit;
  hit.collider = ColliderOf(&fixture);
  hit.rigidbody = hit.collider->attachedRigidbody();
  hit.transform = &hit.collider->transform();
  hit.point = point;
  hit.normal = normal;
  hit.centroid = centroid;
  hit.fraction = fraction;
  hit.distance = fraction * distance;
  return hit;
}

class NearestRay final : public b2RayCastCallback {
 public:
  NearestRay(LayerMask mask, bool hit_triggers) : mask_(mask), hit_triggers_(hit_triggers) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    // To Box2D, -1 means to ignore this fixture and carry on with the ray at its present length.
    if (!Accepts(*fixture, mask_, hit_triggers_)) return -1;
    if (fraction < best_fraction_) {
      best_ = fixture;
      best_fraction_ = fraction;
      point_ = point;
      normal_ = normal;
    }
    // Box2D reports fixtures in no particular order. Returning the fraction clips the ray there,
    // so after a hit at 0.6 one at 0.3 can still be reported, but one at 0.8 no longer is.
    return fraction;  // only nearer hits from here on
  }
  b2Fixture* best_ = nullptr;
  // Real fractions lie in 0..1, so the first accepted hit always replaces this 2.
  float best_fraction_ = 2;
  b2Vec2 point_, normal_;

 private:
  LayerMask mask_;
  bool hit_triggers_;
};

class Collect final : public b2QueryCallback {
 public:
  explicit Collect(std::vector<b2Fixture*>& out) : out_(out) {}
  bool ReportFixture(b2Fixture* fixture) override {
    out_.push_back(fixture);
    return true;
  }

 private:
  std::vector<b2Fixture*>& out_;
};

}  // namespace

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layer_mask) const {
  if (!PrepareQuery(direction, distance)) return {};
  NearestRay ray(layer_mask, queries_hit_triggers_);
  impl_->world.RayCast(&ray, ToB2(origin), ToB2(origin + direction * distance));
  if (!ray.best_) return {};
  const Vec2 point = FromB2(ray.point_);
  // A ray has no width, so the point it hits is also the centroid.
  return MakeHit(*ray.best_, point, FromB2(ray.normal_), point, ray.best_fraction_, distance);
}

RaycastHit2D PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                      LayerMask layer_mask) const {
  // A zero, negative or NaN radius becomes a plain ray, which also means that colliders containing
  // the origin are then not reported.
  if (!(radius > 0)) return Raycast(origin, direction, distance, layer_mask);
  if (!PrepareQuery(direction, distance)) return {};
  b2CircleShape circle;
  circle.m_radius = radius;
  const b2Transform from(ToB2(origin), b2Rot(0));
  const b2Vec2 translation = ToB2(direction * distance);
  // The box covers the circle at both ends of its path. A radius of 0.5 moved 10 units right from
  // x = 0 gives -0.5..0.5 and 9.5..10.5, combined to -0.5..10.5. On a slanted path it also takes
  // in fixtures the circle never touches, so each candidate is tested exactly below.
  b2AABB box, end;
  circle.ComputeAABB(&box, from, 0);
  circle.ComputeAABB(&end, b2Transform(from.p + translation, from.q), 0);
  box.Combine(end);

  std::vector<b2Fixture*>& candidates = impl_->query_candidates;
  // The buffer is shared by the circle casts of this world and still holds the last cast's
  // fixtures. A fixture with several child shapes may be listed more than once; that only repeats
  // work, because the strict comparisons below keep the first best hit.
  candidates.clear();
  Collect collect(candidates);
  impl_->world.QueryAABB(&collect, box);

  b2DistanceProxy moving;
  moving.Set(&circle, 0);
  b2Fixture* best = nullptr;
  float best_fraction = 2;
  b2Vec2 best_point(0, 0), best_normal(0, 0);
  for (b2Fixture* fixture : candidates) {
    if (!Accepts(*fixture, layer_mask, queries_hit_triggers_)) continue;
    for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
      // Overlap at the start needs its own test because CastAgainst returns false for it.
      if (b2TestOverlap(fixture->GetShape(), child, &circle, 0, fixture->GetBody()->GetTransform(), from)) {
        // The first overlap found is kept. Nothing can replace it, as a cast would need a lambda
        // below 0.
        if (best_fraction > 0) {
          best = fixture;
          best_fraction = 0;
          best_point = from.p;
          // A circle that starts inside a shape has no surface it ran into, so the normal faces
          // back along the cast and the point is the circle's centre.
          best_normal = -ToB2(direction);
        }
        continue;
      }
      b2ShapeCastOutput out;
      if (CastAgainst(*fixture, child, moving, from, translation, &out) && out.lambda < best_fraction) {
        best = fixture;
        best_fraction = out.lambda;
        best_point = out.point;
        best_normal = out.normal;
      }
    }
  }
  if (!best) return {};
  // This is the circle's centre at the moment of contact, not the contact point: a fraction of
  // 0.25 over 40 units puts it 10 units along the direction.
  const Vec2 centroid = origin + direction * (best_fraction * distance);
  return MakeHit(*best, FromB2(best_point), FromB2(best_normal), centroid, best_fraction, distance);
}

}  // namespace Platform
