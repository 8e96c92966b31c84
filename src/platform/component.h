#pragma once
// Base of everything that lives on a GameObject. The engine calls the life-cycle hooks:
// Awake once when created (after the builder that made the object has finished), OnEnable /
// OnDisable as the object becomes active or inactive, Start before the first Update,
// Update and LateUpdate each frame, OnDestroy when it goes at the end of a frame.
#include <cstdint>
#include <type_traits>

#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/routine.h"

namespace Platform {

class Collider2D;
struct Collision2D;

class Component : public EngineObject {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *game_object_; }
  Transform& transform() const { return game_object_->transform(); }
  Engine& engine() const { return game_object_->engine(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabled_ && game_object_->activeInHierarchy(); }

  template <typename T>
  T* GetComponent() const { return game_object_->GetComponent<T>(); }

  // Runs the routine's first step inside this call; the rest runs as the loop resumes it.
  // A routine stops when this component's object is deactivated or destroyed.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter2D([[maybe_unused]] const Collision2D& collision) {}
  virtual void OnTriggerEnter2D([[maybe_unused]] Collider2D& other) {}
  virtual void OnApplicationPause([[maybe_unused]] bool paused) {}
  virtual void OnApplicationQuit() {}
  // The object's layer changed (colliders refresh their collision filter).
  virtual void OnLayerChanged() {}

  // Which of Start, Update and LateUpdate the component's class defines itself (FrameHooks).
  // The frame visits only components that have one of them; the rest cost it nothing.
  enum FrameHook : std::uint8_t { kStartHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };
  std::uint8_t frameHooks() const { return frame_hooks_; }

 protected:
  // A component whose Update has nothing to do for now says so, and the frame leaves it out
  // until it is wanted again (a state machine stepped by its owner). Start and LateUpdate
  // are not affected. May be called before the component is added.
  void SetUpdateWanted(bool wanted);

 private:
  friend class GameObject;
  friend class Engine;
  friend class RoutineScheduler;
  GameObject* game_object_ = nullptr;
  // Routines started on this component and not yet ended or stopped: deactivating the many
  // components that never ran one need not look through every routine.
  mutable std::uint32_t live_routines_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabled_notified_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroy_requested_ = false;
  bool update_unwanted_ = false;
  std::uint8_t frame_hooks_ = 0;
  std::size_t registry_index_ = 0;
  static constexpr std::size_t kNotInFrame = static_cast<std::size_t>(-1);
  std::size_t frame_index_ = kNotInFrame;  // place in the engine's list of components with frame work
};

namespace Detail {
// Names the hooks through a class of its own, so that hooks a class declares protected can
// be compared too. A final class cannot be derived from and is named directly.
template <typename T>
struct HookProbe : T {
  using T::LateUpdate;
  using T::Start;
  using T::Update;
};
template <typename T>
using HookNamer = std::conditional_t<std::is_final_v<T>, T, HookProbe<T>>;
}  // namespace Detail

// The frame hooks class T defines itself or inherits from a class between it and Component.
template <typename T>
constexpr std::uint8_t FrameHooksOf() {
  using Inherited = void (Component::*)();
  using Named = Detail::HookNamer<T>;
  std::uint8_t hooks = 0;
  if constexpr (!std::is_same_v<decltype(&Named::Start), Inherited>) hooks |= Component::kStartHook;
  if constexpr (!std::is_same_v<decltype(&Named::Update), Inherited>) hooks |= Component::kUpdateHook;
  if constexpr (!std::is_same_v<decltype(&Named::LateUpdate), Inherited>) hooks |= Component::kLateUpdateHook;
  return hooks;
}

namespace Detail {
// One address for each type asked for: the key of GameObject's lookups.
template <typename T>
inline constexpr char kComponentKey = 0;
}  // namespace Detail

template <typename T>
T* GameObject::GetComponent() const {
  const void* const key = &Detail::kComponentKey<T>;
  for (const ComponentLookup& lookup : lookups_)
    if (lookup.type == key) return static_cast<T*>(lookup.found);
  T* found = nullptr;
  for (const auto& c : components_)
    if (auto* typed = dynamic_cast<T*>(c.get()); typed && c->alive()) {
      found = typed;
      break;
    }
  lookups_[next_lookup_] = {key, const_cast<std::remove_const_t<T>*>(found)};
  next_lookup_ = static_cast<std::uint8_t>((next_lookup_ + 1) % kComponentLookups);
  return found;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* typed = dynamic_cast<T*>(c.get()); typed && c->alive()) out.push_back(typed);
  return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : transform_.children())
    if (T* found = child->gameObject().GetComponentInChildren<T>(include_inactive)) return found;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool include_inactive) const {
  std::vector<T*> out;
  CollectInChildren<T>(out, include_inactive);
  return out;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy_) return;
  for (const auto& c : components_)
    if (auto* typed = dynamic_cast<T*>(c.get()); typed && c->alive()) out.push_back(typed);
  for (Transform* child : transform_.children()) child->gameObject().CollectInChildren<T>(out, include_inactive);
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* found = t->gameObject().GetComponent<T>()) return found;
  return nullptr;
}

}  // namespace Platform
