#pragma once
// Base of every component of the game: short accessors for the object's own transform and
// visibility, and the parts of the object it most often needs, looked up once and cached.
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
  // Parts the object may or may not have; none when it has no such part. They are cached
  // by type so that repeated calls cost no search. The engine has no 3D physics and no
  // animation player, so those parts are always none.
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
  Platform::Transform* parent() const { return transform().parent(); }
  void SetParentRaw(Platform::Transform* p) { transform().SetParent(p); }

  // Makes `p` the parent and puts the object at its origin, unrotated, at scale one.
  void SetParent(Platform::Transform* p) {
    transform().SetParent(p);
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalRotation(0);
    transform().SetLocalScale(Platform::Vec3::one());
  }
};

}  // namespace Client::Base
