// The step of the swept circles. Each circle finds the colliders near its path in Box2D's
// tree, then moves in at most a few straight pieces: to the first solid surface it would
// touch, where its velocity is mirrored about the surface normal, then on with what is
// left of the step. The contact point is exact (no skin, no solver), so a circle never
// sinks into a surface and never wedges between two; two surfaces touched at the same
// moment (the corners on both sides of a narrow gap) push it back together.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/physics_internal.h"
#include "platform/prefetch.h"

namespace Platform {
namespace {

// A real path bounces once or twice in a step; a circle still bouncing after this many
// pieces (a tight corner) gives up the rest of the step.
constexpr int kMaxPieces = 8;
// Closer than this (world units) the circle counts as touching a solid surface, and the
// contact continues into the next step.
constexpr float kTouchSlop = b2_linearSlop;
// Deeper than this the circle is inside a surface (put there by a teleport, or by a
// collider that moved onto it) and is pushed out; less is the rounding of a hit position.
constexpr float kPenetrationSlop = 0.25f * b2_linearSlop;
// Hits closer than this along the path (world units) happen at the same moment.
constexpr float kSameMoment = 1e-5f;

b2Vec2 Unit(b2Vec2 v, b2Vec2 fallback) {
  const float length = v.Length();
  return length > 0 ? (1.f / length) * v : fallback;
}

void SetSegment(CircleObstacle& o, b2Vec2 a, b2Vec2 b) {
  o.count = 2;
  o.radius = 0;
  o.vertices[0] = a;
  o.vertices[1] = b;
  const b2Vec2 n = Unit(b2Cross(b - a, 1.f), b2Vec2(0, 1));
  o.normals[0] = n;
  o.normals[1] = -n;
}

// The shape of one child of a fixture, in world space.
bool Describe(b2Fixture& fixture, int child, CircleObstacle& o) {
  const b2Transform& xf = fixture.GetBody()->GetTransform();
  const b2Shape* shape = fixture.GetShape();
  switch (shape->GetType()) {
    case b2Shape::e_circle: {
      const auto* circle = static_cast<const b2CircleShape*>(shape);
      o.count = 1;
      o.radius = circle->m_radius;
      o.vertices[0] = b2Mul(xf, circle->m_p);
      return true;
    }
    case b2Shape::e_polygon: {
      // The polygon itself, without Box2D's skin: surfaces are where the collider says.
      const auto* polygon = static_cast<const b2PolygonShape*>(shape);
      o.count = polygon->m_count;
      o.radius = 0;
      for (int i = 0; i < polygon->m_count; ++i) {
        o.vertices[i] = b2Mul(xf, polygon->m_vertices[i]);
        o.normals[i] = b2Mul(xf.q, polygon->m_normals[i]);
      }
      return o.count >= 3;
    }
    case b2Shape::e_edge: {
      const auto* edge = static_cast<const b2EdgeShape*>(shape);
      SetSegment(o, b2Mul(xf, edge->m_vertex1), b2Mul(xf, edge->m_vertex2));
      return true;
    }
    case b2Shape::e_chain: {
      b2EdgeShape edge;
      static_cast<const b2ChainShape*>(shape)->GetChildEdge(&edge, child);
      SetSegment(o, b2Mul(xf, edge.m_vertex1), b2Mul(xf, edge.m_vertex2));
      return true;
    }
    case b2Shape::e_typeCount: break;
  }
  return false;
}

// Distance from p to the obstacle's surface, negative inside it, and the way out there.
float SignedDistance(const CircleObstacle& o, b2Vec2 p, b2Vec2* out) {
  if (o.count == 1) {
    const b2Vec2 f = p - o.vertices[0];
    *out = Unit(f, b2Vec2(0, 1));
    return f.Length() - o.radius;
  }
  float deepest = -std::numeric_limits<float>::infinity();
  int face = 0;
  for (int i = 0; i < o.count; ++i) {
    const float s = b2Dot(p - o.vertices[i], o.normals[i]);
    if (s > deepest) {
      deepest = s;
      face = i;
    }
  }
  if (o.count > 2 && deepest <= 0) {
    *out = o.normals[face];
    return deepest;
  }
  // Outside: the nearest point of the boundary lies on a face that p is in front of (a
  // segment has one face, seen from both sides).
  float nearest = std::numeric_limits<float>::infinity();
  const int faces = o.count == 2 ? 1 : o.count;
  for (int i = 0; i < faces; ++i) {
    if (o.count > 2 && b2Dot(p - o.vertices[i], o.normals[i]) <= 0) continue;
    const b2Vec2 a = o.vertices[i], e = o.vertices[(i + 1) % o.count] - a;
    const float u = std::clamp(b2Dot(p - a, e) / b2Dot(e, e), 0.f, 1.f);
    const b2Vec2 f = p - (a + u * e);
    const float d = f.Length();
    if (d < nearest) {
      nearest = d;
      *out = d > 0 ? (1.f / d) * f : o.normals[i];
    }
  }
  return nearest;
}

// A circle of radius r centred at p moving by d meets the point c: the first share of d at
// which it touches while closing in. False when it never does before `limit`.
bool RoundEntry(b2Vec2 c, float r, b2Vec2 p, b2Vec2 d, float limit, float* t) {
  const b2Vec2 f = p - c;
  const float b = b2Dot(f, d);
  if (b >= 0) return false;  // moving away, or along
  const float gap = b2Dot(f, f) - r * r;
  float at = 0;
  if (gap > 0) {
    const float a = b2Dot(d, d);
    const float disc = b * b - a * gap;
    if (disc < 0) return false;
    at = std::max(0.f, gap / (-b + std::sqrt(disc)));  // the smaller root, without cancellation
  }
  if (at >= limit) return false;
  *t = at;
  return true;
}

// The first share t of the move d (from p, before `limit`) at which a circle of radius R
// begins to touch the obstacle while moving into it, and the surface normal there.
bool Entry(const CircleObstacle& o, b2Vec2 p, b2Vec2 d, float R, float limit, float* t_out, b2Vec2* n_out) {
  float best = limit;
  bool found = false;
  if (o.count == 1) {
    float t;
    if (!RoundEntry(o.vertices[0], R + o.radius, p, d, best, &t)) return false;
    *t_out = t;
    *n_out = Unit(p + t * d - o.vertices[0], -Unit(d, b2Vec2(0, 1)));
    return true;
  }
  // Faces: the circle's centre reaching the face pushed out by R.
  for (int i = 0; i < o.count; ++i) {
    const b2Vec2 n = o.normals[i];
    const float closing = b2Dot(d, n);
    if (closing >= 0) continue;
    const float gap = b2Dot(p - o.vertices[i], n) - R;
    if (gap < -kPenetrationSlop) continue;  // behind this face: another face or a corner leads
    const float t = std::max(0.f, gap) / -closing;
    if (t >= best) continue;
    const b2Vec2 a = o.vertices[i], e = o.vertices[(i + 1) % o.count] - a;
    const float u = b2Dot(p + t * d - a, e);
    if (u < 0 || u > b2Dot(e, e)) continue;  // beside the face: a corner's business
    best = t;
    *n_out = n;
    found = true;
  }
  // Corners: the circle's rim reaching the vertex, seen from outside both of its faces.
  for (int i = 0; i < o.count; ++i) {
    const b2Vec2 v = o.vertices[i];
    float t;
    if (!RoundEntry(v, R, p, d, best, &t)) continue;
    const b2Vec2 w = p + t * d - v;
    const b2Vec2 before = v - o.vertices[(i + o.count - 1) % o.count];
    const b2Vec2 after = o.vertices[(i + 1) % o.count] - v;
    if (b2Dot(w, before) < 0 || b2Dot(w, after) > 0) continue;
    best = t;
    *n_out = Unit(w, -Unit(d, b2Vec2(0, 1)));
    found = true;
  }
  if (found) *t_out = best;
  return found;
}

// Two surfaces struck at the same moment (the corners on both sides of a narrow gap, a wall
// and a brick): the two normal impulses that leave each normal speed reversed (times the
// bounciness) together. Two square faces of an inner corner come out as two reflections;
// two corners facing each other across a gap send the ball straight back. False when no
// such pair of pushes exists (one of them would pull), and the caller takes them in turn.
bool BounceOffTwo(b2Vec2& v, const b2Vec2 (&n)[2], const float (&bounciness)[2]) {
  const float a = b2Dot(v, n[0]), b = b2Dot(v, n[1]);
  if (a >= 0 || b >= 0) return false;
  const float c = b2Dot(n[0], n[1]);
  const float det = 1 - c * c;
  if (det < 1e-4f) return false;  // the same surface twice, near enough
  const float ra = -(1 + bounciness[0]) * a, rb = -(1 + bounciness[1]) * b;
  const float ja = (ra - c * rb) / det, jb = (rb - c * ra) / det;
  if (ja < 0 || jb < 0) return false;
  v += ja * n[0] + jb * n[1];
  return true;
}

class GatherObstacles final : public b2QueryCallback {
 public:
  GatherObstacles(const PhysicsWorld& world, int layer, const b2AABB& box, std::vector<CircleObstacle>& out)
      : world_(world), layer_(layer), box_(box), out_(out) {}

  bool ReportFixture(b2Fixture* fixture) override {
    Collider2D* collider = ColliderOf(fixture);
    if (!collider || !world_.LayersCollide(layer_, collider->layer())) return true;
    const int children = fixture->GetShape()->GetChildCount();
    // A chain reports once per child near the box; take each child once.
    if (children > 1)
      for (const CircleObstacle& o : out_)
        if (o.fixture == fixture) return true;
    for (int child = 0; child < children; ++child) {
      if (children > 1 && !b2TestOverlap(fixture->GetAABB(child), box_)) continue;
      CircleObstacle& o = out_.emplace_back();
      o.fixture = fixture;
      o.child = child;
      o.collider = collider;
      o.trigger = fixture->IsSensor();
      o.continuing = false;
      o.met = false;
      o.bounciness = fixture->GetRestitution();
      if (!Describe(*fixture, child, o)) out_.pop_back();
    }
    return true;
  }

 private:
  const PhysicsWorld& world_;
  int layer_;
  b2AABB box_;
  std::vector<CircleObstacle>& out_;
};

}  // namespace

void PhysicsWorld::SweepCircles(float step_seconds) {
  // By index: a circle's step touches nothing that could add or remove circles. One
  // switched off is passed over by its flag alone.
  const std::vector<unsigned char>& simulated = impl_->circle_simulated;
  const std::vector<SweptCircle2D*>& circles = impl_->circles;
  constexpr std::size_t kAhead = 4;
  for (std::size_t i = 0; i < circles.size(); ++i) {
    // The circle a few places on, and the object (with its transform) of the one nearer.
    if (i + 2 * kAhead < circles.size() && simulated[i + 2 * kAhead]) Prefetch(circles[i + 2 * kAhead]);
    if (i + kAhead < circles.size() && simulated[i + kAhead]) Prefetch(&circles[i + kAhead]->gameObject());
    if (!simulated[i]) continue;
    SweptCircle2D* circle = circles[i];
    if (circle->isSimulating()) SweepCircle(*circle, step_seconds);
  }
}

void PhysicsWorld::SweepCircle(SweptCircle2D& circle, float step_seconds) {
  Transform& transform = circle.transform();
  const Vec3 start = transform.position();
  if (!circle.stepped_ || start.xy() != circle.stepped_position_) circle.contacts_.clear();
  b2Vec2 p = ToB2(start.xy());
  b2Vec2 v = ToB2(circle.velocity_) + (step_seconds * circle.gravity_scale_) * impl_->world.GetGravity();
  // Box2D's cap on a body's move in one step, kept so that nothing outruns the field.
  const float reach = step_seconds * v.Length();
  if (reach > b2_maxTranslation) v *= b2_maxTranslation / reach;
  const float R = circle.worldRadius();

  std::vector<CircleObstacle>& obstacles = impl_->circle_obstacles;
  obstacles.clear();
  {
    // Every path of this length stays in the box, whatever it bounces off.
    const float margin = R + step_seconds * v.Length() + kTouchSlop;
    b2AABB box;
    box.lowerBound = p - b2Vec2(margin, margin);
    box.upperBound = p + b2Vec2(margin, margin);
    GatherObstacles gather(*this, circle.gameObject().layer(), box, obstacles);
    impl_->world.QueryAABB(&gather, box);
  }
  for (CircleObstacle& o : obstacles)
    for (const SweptCircle2D::Contact& c : circle.contacts_)
      if (c.fixture == o.fixture && c.child == o.child && c.collider == o.collider) o.continuing = true;

  const auto report = [&](CircleObstacle& o, b2Vec2 centre, b2Vec2 normal, b2Vec2 velocity) {
    if (o.met) return;
    o.met = true;
    if (o.continuing) return;
    PendingContact& contact = impl_->pending.emplace_back();
    contact.circle.Reset(&circle);
    contact.b.Reset(o.collider);
    contact.trigger = o.trigger;
    contact.velocity_a = velocity;
    contact.velocity_b = o.fixture->GetBody()->GetLinearVelocity();
    if (o.trigger) return;
    contact.point_count = 1;
    contact.normal = -normal;  // from the circle towards the collider, as Box2D gives a to b
    contact.points[0] = centre - R * normal;
    contact.separations[0] = 0;
  };
  const auto bounce = [&](b2Vec2 normal, float bounciness) {
    const float closing = b2Dot(v, normal);
    if (closing < 0) v -= ((1 + std::max(bounciness, circle.bounciness_)) * closing) * normal;
  };

  if (R > 0) {
    // Inside a surface: out along the shortest way, bouncing off it if still moving in.
    for (CircleObstacle& o : obstacles) {
      if (o.trigger) continue;
      b2Vec2 out;
      const float depth = R - SignedDistance(o, p, &out);
      if (depth <= kPenetrationSlop) continue;
      p += depth * out;
      report(o, p, out, v);
      bounce(out, o.bounciness);
    }
  }

  std::vector<CircleEvent>& entered = impl_->circle_events;
  float left = 1;  // share of the step still to go
  for (int piece = 0; piece < kMaxPieces && left > 0; ++piece) {
    const b2Vec2 d = (step_seconds * left) * v;
    const float length = d.Length();
    if (!(length > 0) || R <= 0) {
      p += d;
      left = 0;
      break;
    }
    // The first solid surface on the way.
    float hit = 1;
    int first = -1;
    for (std::size_t i = 0; i < obstacles.size(); ++i) {
      const CircleObstacle& o = obstacles[i];
      float t;
      b2Vec2 n;
      if (!o.trigger && Entry(o, p, d, R, hit, &t, &n)) {
        hit = t;
        first = static_cast<int>(i);
      }
    }
    // Triggers begun before it, in the order met.
    entered.clear();
    for (std::size_t i = 0; i < obstacles.size(); ++i) {
      const CircleObstacle& o = obstacles[i];
      if (!o.trigger || o.met || o.continuing) continue;
      b2Vec2 n;
      float t = 0;
      if (SignedDistance(o, p, &n) > R && !Entry(o, p, d, R, hit, &t, &n)) continue;
      entered.push_back({t, static_cast<int>(i), n, v, p + t * d});
    }
    for (std::size_t i = 1; i < entered.size(); ++i)  // stable, and there are one or two
      for (std::size_t j = i; j > 0 && entered[j].time < entered[j - 1].time; --j) std::swap(entered[j], entered[j - 1]);
    for (const CircleEvent& e : entered) report(obstacles[static_cast<std::size_t>(e.obstacle)], e.centre, e.normal, v);

    if (first < 0) {
      p += d;
      left = 0;
      break;
    }
    const b2Vec2 from = p;
    p += hit * d;
    // Every surface touched at this moment reports; the bounce takes them all at once.
    const float same = hit + kSameMoment / length;
    b2Vec2 normals[2];
    float bounces[2] = {0, 0};
    int touched = 0;
    const b2Vec2 arriving = v;
    for (CircleObstacle& o : obstacles) {
      float t;
      b2Vec2 n;
      if (o.trigger || !Entry(o, from, d, R, same, &t, &n)) continue;
      report(o, p, n, arriving);
      if (touched < 2) {
        normals[touched] = n;
        bounces[touched] = std::max(o.bounciness, circle.bounciness_);
      } else {
        bounce(n, o.bounciness);  // a third surface at once: one after the other
      }
      ++touched;
    }
    if (touched >= 2 && !BounceOffTwo(v, normals, bounces)) {
      bounce(normals[0], bounces[0]);
      bounce(normals[1], bounces[1]);
    } else if (touched == 1) {
      bounce(normals[0], bounces[0]);
    }
    left *= 1 - hit;
  }

  transform.SetPosition({p.x, p.y, start.z});
  circle.stepped_position_ = transform.position().xy();
  circle.stepped_ = true;
  circle.velocity_ = FromB2(v);

  // Contacts begun (or continued) that still touch now continue into the next step. One it
  // merely reached at the very end of the step begins in the next.
  circle.contacts_.clear();
  for (const CircleObstacle& o : obstacles) {
    if (!o.met && !o.continuing) continue;
    b2Vec2 out;
    const float gap = SignedDistance(o, p, &out) - R;
    if (gap <= (o.trigger ? 0.f : kTouchSlop)) circle.contacts_.push_back({Handle<Collider2D>(o.collider), o.fixture, o.child});
  }
}

}  // namespace Platform
