#pragma once
// The running world: objects and their components, scenes, time, routines, input, the
// random source and the plugged-in systems. One engine is current at a time (the
// application's, or a test's); the static facades (Time, Random, Input, Screen) reach it.
//
// One frame (Frame):
//   1. input and window events (queued by the backend), scene requests of earlier frames
//   2. fixed physics steps while enough game time has built up; physics routines resume
//   3. pointer events to the UI
//   4. Start, then Update of every active component (only components whose class has a
//      Start, Update or LateUpdate are visited at all: the frame costs the others nothing)
//   5. routines waiting for a frame, time or a condition; tweens
//   6. LateUpdate
//   7. draw
//   8. objects destroyed during the frame go
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/component.h"
#include "platform/engine_system.h"
#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/routine_scheduler.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace Platform {

class Engine {
 public:
  explicit Engine(std::uint64_t seed = 0);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine made last of those alive (and, during its Frame, the engine running it).
  // Current() with no engine alive stops the process with a message.
  static Engine& Current();
  static Engine* CurrentOrNull();

  // ---- objects
  // In the scene being built, else the parent's scene, else the active scene.
  GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Runs a builder with Awake deferred until it returns (scene builders and templates).
  void Build(const std::function<void()>& builder);
  // Find over the loaded scenes; active objects only.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <typename T>
  T* FindObjectOfType(bool include_inactive = false) const {
    for (Component* c : components_)
      if (c && (include_inactive || c->gameObject().activeInHierarchy()))
        if (auto* typed = dynamic_cast<T*>(c)) return typed;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool include_inactive = false) const {
    std::vector<T*> out;
    ForEachObjectOfType<T>([&](T* typed) { out.push_back(typed); }, include_inactive);
    return out;
  }
  // The same finds without building a list, for code that runs every frame.
  template <typename T, typename Visit>
  void ForEachObjectOfType(Visit&& visit, bool include_inactive = false) const {
    for (Component* c : components_)
      if (c && (include_inactive || c->gameObject().activeInHierarchy()))
        if (auto* typed = dynamic_cast<T*>(c)) visit(typed);
  }
  template <typename Visit>
  void ForEachGameObjectWithTag(std::string_view tag, Visit&& visit) const {
    for (const auto& o : objects_)
      if (o->alive() && o->activeInHierarchy() && o->tag() == tag) visit(o.get());
  }
  std::size_t objectCount() const { return objects_.size(); }

  // ---- the loop
  void Frame(float real_seconds);
  // Step 7 alone: the world and canvas drawn again as they stand, nothing else moving.
  void Redraw();
  void NotifyPause(bool paused);
  // While set, the window's pause and resume notifications reach no component (a replay
  // being watched must not pause the recorded game).
  bool pauseNotificationsMuted = false;
  void NotifyQuit();
  void RequestQuit() { quit_requested_ = true; }
  bool quitRequested() const { return quit_requested_; }

  // ---- services
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  RoutineScheduler& routines() { return routines_; }
  SceneLoader& scenes() { return scenes_; }
  InputState& input() { return input_; }
  ScreenState& screen() { return screen_; }
  const ScreenState& screen() const { return screen_; }
  RandomSource& random() { return random_; }

  template <typename T, typename... Args>
  T& AddSystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    systems_.push_back(std::move(owned));
    return ref;
  }
  template <typename T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* typed = dynamic_cast<T*>(s.get())) return typed;
    return nullptr;
  }

  // ---- what this engine builds from: scene builders (SceneRegistry), object templates
  // (Templates) and the game's own lists kept per engine (Owned<T>). They go with the engine,
  // so what one engine (a test's, say) registered never reaches the next one.
  using SceneBuilders = std::map<std::string, SceneBuilder, std::less<>>;
  using TemplateBuilders = std::map<std::string, TemplateBuilder, std::less<>>;
  SceneBuilders& sceneBuilders() { return scene_builders_; }
  TemplateBuilders& templateBuilders() { return template_builders_; }
  // This engine's T, made on first use (T: default-constructible).
  template <typename T>
  T& Owned() {
    for (const OwnedSlot& slot : owned_)
      if (slot.type == std::type_index(typeid(T))) return *static_cast<T*>(slot.object.get());
    owned_.push_back({std::type_index(typeid(T)), std::make_shared<T>()});
    return *static_cast<T*>(owned_.back().object.get());
  }

  // Raised after each physics step's contacts have been delivered.
  Event<> onPhysicsStep;

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneLoader;

  void Register(Component* component);
  void WakeUp(Component* component);
  void Enable(Component* component);
  void Disable(Component* component, bool stop_routines = true);
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void FlushDestroyed();
  void DestroySceneObjects(SceneData* scene);
  void StepPhysics();
  void RunStartAndUpdate();
  void RunLateUpdate();
  // Puts the component into, or takes it out of, the list of those with frame work.
  void RefreshFrameWork(Component* component);
  static bool HasFrameWork(const Component& component);
  // Calls `visit` for the listed components made before the pass began, in creation order.
  template <typename Visit>
  void VisitFrameWork(std::size_t registered, Visit&& visit);
  void CompactFrameWork();

  struct OwnedSlot {
    std::type_index type;
    std::shared_ptr<void> object;
  };

  SceneBuilders scene_builders_;
  TemplateBuilders template_builders_;
  std::vector<OwnedSlot> owned_;
  TimeState time_;
  RoutineScheduler routines_;
  SceneLoader scenes_;
  InputState input_;
  ScreenState screen_;
  RandomSource random_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; holes where components went
  std::size_t component_holes_ = 0;
  // The components with frame work (a Start still to run, an Update wanted, a LateUpdate),
  // in creation order like components_; holes where components left the list.
  std::vector<Component*> frame_work_;
  std::size_t frame_work_holes_ = 0;
  static constexpr std::size_t kNoPass = static_cast<std::size_t>(-1);
  std::size_t frame_cursor_ = kNoPass;  // where the running pass over frame_work_ stands
  std::vector<GameObject*> destroy_objects_;
  std::size_t dead_objects_ = 0;  // marked dead since the last flush
  std::vector<Component*> destroy_components_;
  // The flush's batches and DestroyNow's children, kept so that destroying allocates
  // nothing once they have grown (a brick breaking mid-volley).
  static constexpr std::size_t kDestroyRoom = 64;
  std::vector<GameObject*> flushing_objects_;
  std::vector<Component*> flushing_components_;
  std::vector<Transform*> destroying_children_;
  int build_depth_ = 0;
  std::vector<Component*> pending_awake_;
  std::vector<Transform*> child_scratch_;  // GameObject's copies of child lists, reused
  bool quit_requested_ = false;
  bool tearing_down_ = false;
  Engine* previous_ = nullptr;  // the engine made before this one, still alive
};

// Unity-style free functions for game code.
inline void Destroy(GameObject* object) { if (object) object->engine().Destroy(object); }
inline void Destroy(Component* component) { if (component) component->engine().Destroy(component); }

}  // namespace Platform
