#pragma once
// A 2D affine map (rotation, scale, shear, translation). Drawing and hit testing compose the
// transforms of a chain of objects once into one of these instead of walking the chain for
// every corner of every quad.
#include "platform/math.h"
#include "platform/transform.h"

namespace Platform {

struct Affine2D {
  // x' = a·x + c·y + tx,  y' = b·x + d·y + ty
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr Affine2D Identity() { return {}; }
  static Affine2D Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2D Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // The local transform of an object: scale, then rotate (degrees, counter-clockwise), then move.
  static Affine2D TRS(Vec2 position, float degrees, Vec2 scale) {
    float cs = 1, sn = 0;
    if (degrees != 0) {
      cs = std::cos(degrees * kDeg2Rad);
      sn = std::sin(degrees * kDeg2Rad);
    }
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
  }
  static Affine2D Local(const Transform& t) {
    const Vec3 p = t.localPosition();
    const Vec3 s = t.localScale();
    return TRS({p.x, p.y}, t.localRotation(), {s.x, s.y});
  }
  // Local space of `t` to the space of `ancestor` (the world when it is none or not above t).
  static Affine2D Between(const Transform& t, const Transform* ancestor) {
    Affine2D m = Local(t);
    for (const Transform* p = t.parent(); p && p != ancestor; p = p->parent()) m = Local(*p) * m;
    return m;
  }

  // (this * o)(p) == this(o(p))
  constexpr Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  constexpr float Determinant() const { return a * d - b * c; }
  // A map that squashes the plane to a line (a zero scale) has no inverse.
  bool Invertible() const { return std::fabs(Determinant()) > 1e-12f; }
  Affine2D Inverse() const {
    const float det = Determinant();
    if (std::fabs(det) <= 1e-12f) return {0, 0, 0, 0, 0, 0};
    const float inv = 1.f / det;
    const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

}  // namespace Platform
