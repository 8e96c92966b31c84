#pragma once
// The floor under the game's ball frame: the least any engine must do to move the same
// balls over the same field. A plain loop sweeps each flying ball for one step through a
// Box2D world holding the field's shapes, with the same query the game makes (one box
// around the ball's reach in Box2D's tree, our layer matrix as the filter), bounces it off
// the first face it meets (faces pushed out by the radius; corners and round shapes are
// left out) and goes
// on with the rest of the step. No objects, no states, no events, no drawing: what the
// game's frame costs above this is the engine around the physics.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace VolleyBench {

struct FloorBall {
  b2Vec2 p;
  b2Vec2 v;
  float radius;
  float gravity_scale;
  std::uint16_t category;  // its layer's bit
  std::uint16_t mask;      // the layers it meets
};

class BallFloor {
 public:
  // `field`: static shapes with our layers as category bits (as BareWorld builds them).
  BallFloor(b2World& field, std::vector<FloorBall> balls) : field_(field), balls_(std::move(balls)) {}

  // One step of every ball; the number of faces hit.
  int Step(float dt) {
    int hits = 0;
    const b2Vec2 gravity = field_.GetGravity();
    for (FloorBall& ball : balls_) {
      ball.v += (dt * ball.gravity_scale) * gravity;
      const float reach = ball.radius + dt * ball.v.Length() + b2_linearSlop;
      faces_.clear();
      Gather gather(ball.mask, faces_);
      b2AABB box;
      box.lowerBound = ball.p - b2Vec2(reach, reach);
      box.upperBound = ball.p + b2Vec2(reach, reach);
      field_.QueryAABB(&gather, box);
      float left = 1;
      for (int piece = 0; piece < 4 && left > 0; ++piece) {
        const b2Vec2 d = (dt * left) * ball.v;
        float first = 1;
        const Face* hit = nullptr;
        for (const Face& f : faces_) {
          const float closing = b2Dot(d, f.n);
          if (closing >= 0) continue;
          const float gap = b2Dot(ball.p - f.a, f.n) - ball.radius;
          if (gap < -b2_linearSlop) continue;
          const float t = std::fmax(0.f, gap) / -closing;
          if (t >= first) continue;
          const b2Vec2 e = f.b - f.a;
          const float u = b2Dot(ball.p + t * d - f.a, e);
          if (u < 0 || u > b2Dot(e, e)) continue;
          first = t;
          hit = &f;
        }
        ball.p += first * d;
        left *= 1 - first;
        if (!hit) break;
        ball.v -= (2 * b2Dot(ball.v, hit->n)) * hit->n;
        ++hits;
      }
    }
    return hits;
  }

  std::size_t balls() const { return balls_.size(); }

 private:
  struct Face {
    b2Vec2 a, b, n;
  };

  // The faces of the shapes in the box, in world space, of the layers the ball meets.
  class Gather final : public b2QueryCallback {
   public:
    Gather(std::uint16_t mask, std::vector<Face>& out) : mask_(mask), out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
      if (fixture->IsSensor() || !(fixture->GetFilterData().categoryBits & mask_)) return true;
      const b2Transform& xf = fixture->GetBody()->GetTransform();
      const b2Shape* shape = fixture->GetShape();
      if (shape->GetType() == b2Shape::e_polygon) {
        const auto* polygon = static_cast<const b2PolygonShape*>(shape);
        for (int i = 0; i < polygon->m_count; ++i)
          out_.push_back({b2Mul(xf, polygon->m_vertices[i]), b2Mul(xf, polygon->m_vertices[(i + 1) % polygon->m_count]),
                          b2Mul(xf.q, polygon->m_normals[i])});
      } else if (shape->GetType() == b2Shape::e_edge || shape->GetType() == b2Shape::e_chain) {
        for (int child = 0; child < shape->GetChildCount(); ++child) {
          b2EdgeShape edge;
          if (shape->GetType() == b2Shape::e_chain)
            static_cast<const b2ChainShape*>(shape)->GetChildEdge(&edge, child);
          else
            edge = *static_cast<const b2EdgeShape*>(shape);
          const b2Vec2 a = b2Mul(xf, edge.m_vertex1), b = b2Mul(xf, edge.m_vertex2);
          b2Vec2 n = b2Cross(b - a, 1.f);
          n.Normalize();
          out_.push_back({a, b, n});
          out_.push_back({b, a, -n});
        }
      }
      return true;
    }

   private:
    std::uint16_t mask_;
    std::vector<Face>& out_;
  };

  b2World& field_;
  std::vector<FloorBall> balls_;
  std::vector<Face> faces_;
};

}  // namespace VolleyBench
