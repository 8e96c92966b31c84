#pragma once
// Base of every component of the game: short accessors for the object's own transform and
// visibility, and the parts of the object it most often needs, looked up once and cached.
#include <cmath>
#include <cstddef>

#include "platform/component.h"
#include "platform/engine.h"

namespace Platform {
class Collider2D;
class Rigidbody2D;
class Renderer;
}  // namespace Platform

namespace Client::Base {

class MonoCache : public Platform::Component {
 public:
  Platform::GameObject& gameObject() const { return Component::gameObject(); }
  Platform::Transform& transform() const { return Component::transform(); }
  // Parts the object may or may not have; none when it has no such part. Each is looked
  // up once and cached; a cached part that has been destroyed is looked up again.
  //
  // The part types live in the physics and drawing modules. The accessors are templates
  // with the part type as default argument so that this header does not need them: the
  // body is compiled where it is called, and the caller has included the part's header.
  template <typename T = Platform::Collider2D>
  T* collider2D() const { return CachedPart<T>(collider2d_); }
  template <typename T = Platform::Rigidbody2D>
  T* rigidbody2D() const { return CachedPart<T>(rigidbody2d_); }
  template <typename T = Platform::Renderer>
  T* renderer() const { return CachedPart<T>(renderer_); }
  // The engine has no 3D physics and no animation player: these parts are always none.
  std::nullptr_t animation() const { return nullptr; }
  std::nullptr_t collider() const { return nullptr; }
  std::nullptr_t rigidbody() const { return nullptr; }

  // For parts a subclass wants cached the same way: `cache` holds the last answer.
  template <typename T>
  T* CachedPart(Platform::Handle<T>& cache) const {
    if (T* cached = cache.get()) return cached;
    T* found = Component::GetComponent<T>();
    cache.Reset(found);
    return found;
  }

  // Activates or deactivates the object, only when its own flag differs.
  void SetActive(bool state) {
    if (gameObject().activeSelf() != state) gameObject().SetActive(state);
  }
  bool activeSelf() const { return gameObject().activeSelf(); }
  bool activeInHierarchy() const { return gameObject().activeInHierarchy(); }

  Platform::Vec3 position() const { return transform().position(); }
  void SetPosition(Platform::Vec3 p) { transform().SetPosition(p); }
  Platform::Vec3 localPosition() const { return transform().localPosition(); }
  void SetLocalPosition(Platform::Vec3 p) { transform().SetLocalPosition(p); }
  float rotation() const { return transform().rotation(); }
  void SetRotation(float degrees) { transform().SetRotation(degrees); }
  float localRotation() const { return transform().localRotation(); }
  void SetLocalRotation(float degrees) { transform().SetLocalRotation(degrees); }
  Platform::Vec3 localScale() const { return transform().localScale(); }
  void SetLocalScale(Platform::Vec3 s) { transform().SetLocalScale(s); }
  Platform::Vec3 forward() const { return transform().forward(); }
  Platform::Vec3 right() const { return transform().right(); }
  Platform::Vec3 up() const { return transform().up(); }
  // The field is flat, so pointing an axis is a turn about z; forward stays the z axis.
  void SetRight(Platform::Vec3 direction) {
    transform().SetRotation(std::atan2(direction.y, direction.x) * Platform::kRad2Deg);
  }
  void SetUp(Platform::Vec3 direction) {
    transform().SetRotation(std::atan2(-direction.x, direction.y) * Platform::kRad2Deg);
  }
  Platform::Transform* parent() const { return transform().parent(); }
  void SetParentRaw(Platform::Transform* p) { transform().SetParent(p); }

  // Makes `p` the parent and puts the object at its origin, unrotated, at scale one.
  void SetParent(Platform::Transform* p) {
    transform().SetParent(p);
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalRotation(0);
    transform().SetLocalScale(Platform::Vec3::one());
  }

 private:
  mutable Platform::Handle<Platform::Collider2D> collider2d_;
  mutable Platform::Handle<Platform::Rigidbody2D> rigidbody2d_;
  mutable Platform::Handle<Platform::Renderer> renderer_;
};

}  // namespace Client::Base
