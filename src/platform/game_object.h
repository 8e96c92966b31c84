#pragma once
// An object of a scene: name, tag, layer, own active flag, a transform and its components.
// Created through Engine::CreateGameObject (or a scene builder / template), destroyed at the
// end of the frame by Engine::Destroy.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/handle.h"
#include "platform/transform.h"

namespace Platform {

class Component;
class Engine;
struct SceneData;

// Defined in component.h: which frame hooks (Start, Update, LateUpdate) T defines.
template <typename T>
constexpr std::uint8_t FrameHooksOf();

class GameObject final : public EngineObject {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool active);

  Engine& engine() const { return engine_; }
  SceneData* scene() const { return scene_; }
  bool destroyRequested() const { return destroy_requested_; }

  // Adds a component. `configure` runs before Awake, the way a scene file's values are in
  // place before the engine wakes the component.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned), FrameHooksOf<T>());
    return ref;
  }
  template <typename T>
  T& AddComponentWith(const std::function<void(T&)>& configure) {
    auto owned = std::make_unique<T>();
    configure(*owned);
    T& ref = *owned;
    Attach(std::move(owned), FrameHooksOf<T>());
    return ref;
  }

  // Defined in component.h (they need the whole Component class).
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  // Searches this object and then its descendants, depth first.
  template <typename T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;

  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool include_inactive) const;

  void Attach(std::unique_ptr<Component> component, std::uint8_t frame_hooks);
  // What GetComponent<T> found lately, for a few T: the frame asks the same objects for
  // the same components over and over, and a search casts every component. Forgotten
  // whenever a component is added or dies, the only changes that can move an answer.
  struct ComponentLookup {
    const void* type = nullptr;  // the T's key (Detail::kComponentKey<T>), null when unused
    void* found = nullptr;       // the T* found, null for none
  };
  static constexpr std::size_t kComponentLookups = 4;
  void ForgetComponentLookups() const {
    lookups_ = {};
    next_lookup_ = 0;
  }
  void OnParentChanged();
  void RefreshActiveInHierarchy(bool notify);

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroy_requested_ = false;
  Transform transform_;
  SceneData* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::array<ComponentLookup, kComponentLookups> lookups_{};
  mutable std::uint8_t next_lookup_ = 0;
};

}  // namespace Platform
