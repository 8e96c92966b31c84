#pragma once
// What a contact report tells the components of the two objects involved. Each side gets
// its own view: `collider` and `gameObject` are always the OTHER object's, `otherCollider`
// is the receiving object's own collider (the naming the game's code was written for).
#include <array>

#include "platform/math.h"

namespace Platform {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
  Vec2 point;             // world position
  Vec2 normal;            // unit, pointing from the other collider towards the receiver
  float separation = 0;   // negative while the shapes overlap
};

struct Collision2D {
  Collider2D* collider = nullptr;         // the other object's collider
  Collider2D* otherCollider = nullptr;    // the receiver's own collider
  Rigidbody2D* rigidbody = nullptr;       // the other collider's body, none for a bare collider
  Rigidbody2D* otherRigidbody = nullptr;  // the receiver's body
  GameObject* gameObject = nullptr;       // the other object
  Transform* transform = nullptr;         // the other object's transform
  // The other body's velocity minus the receiver's, as they met (before the bounce).
  Vec2 relativeVelocity;
  // Shared normal of the contact points; same direction convention as theirs.
  Vec2 normal;
  int contactCount = 0;
  std::array<ContactPoint2D, 2> contacts{};

  const ContactPoint2D& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

// The nearest thing a query met. Reads false when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Transform* transform = nullptr;
  Vec2 point;      // where the ray (or the cast circle's rim) touched
  Vec2 normal;     // surface normal there, facing the query
  Vec2 centroid;   // the cast shape's centre at the hit (the point itself for a ray)
  float distance = 0;
  float fraction = 0;  // distance as a share of the query's length

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace Platform
