#pragma once
// Scenes: named sets of objects built by registered functions (the game's scene files).
// Loading and unloading are asynchronous: a request completes at a later frame, never
// inside the call that made it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"

namespace Platform {

class Engine;
class GameObject;

enum class LoadSceneMode { Single, Additive };

// A loaded scene as game code sees it: equal when it denotes the same loaded scene.
struct SceneHandle {
  int id = 0;
  std::string name;
  bool valid() const { return id != 0; }
  bool operator==(const SceneHandle& o) const { return id == o.id; }
};

struct SceneData {
  int id;
  std::string name;
};

struct AsyncOperation {
  bool isDone = false;
  float progress = 0;
};

// Builders by scene name, kept by the current engine (an engine must exist). A builder
// creates the scene's objects with Engine::CreateGameObject; their Awake calls run once the
// builder has returned.
using SceneBuilder = std::function<void(Engine&)>;

class SceneRegistry {
 public:
  static void Register(std::string name, SceneBuilder builder);
  static const SceneBuilder* Find(std::string_view name);
  static bool Contains(std::string_view name) { return Find(name) != nullptr; }
};

class SceneLoader {
 public:
  explicit SceneLoader(Engine& engine) : engine_(engine) {}
  ~SceneLoader();

  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode);
  // Unloads the first loaded scene of that name; none (with an error logged) when there is none.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
  // Loads at once; for the first scene, before the first frame.
  bool LoadSceneNow(std::string_view name, LoadSceneMode mode);

  bool SetActiveScene(const SceneHandle& scene);
  SceneHandle GetActiveScene() const;
  SceneHandle GetSceneByName(std::string_view name) const;
  int sceneCount() const { return static_cast<int>(loaded_.size()); }
  SceneHandle GetSceneAt(int index) const;
  SceneData* ActiveSceneData() const;
  SceneData* Building() const { return building_; }
  bool IsLoaded(const SceneData* scene) const;

  Event<SceneHandle, LoadSceneMode> sceneLoaded;
  Event<SceneHandle> sceneUnloaded;
  Event<SceneHandle, SceneHandle> activeSceneChanged;

  // Loop step 1: completes the requests of earlier frames.
  void ProcessRequests();
  void UnloadAllNow();

 private:
  struct Request {
    bool load;
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> operation;
    std::uint64_t frame;
  };

  static SceneHandle HandleOf(const SceneData* scene);
  bool Build(const std::string& name, LoadSceneMode mode);
  void Unload(SceneData* scene);
  void BuildObjects(SceneData* scene, const SceneBuilder& builder);
  // `previous` is passed in: the old active scene may already be gone.
  void ChangeActive(SceneData* scene, const SceneHandle& previous);

  Engine& engine_;
  std::vector<std::unique_ptr<SceneData>> loaded_;
  std::vector<Request> requests_;
  SceneData* active_ = nullptr;
  SceneData* building_ = nullptr;
  int next_id_ = 0;
};

// Object templates (the engine's prefabs) by resource path, e.g. "Prefabs/Brick_Normal",
// kept by the current engine (an engine must exist).
// A builder fills the given root object: components, children, values.
using TemplateBuilder = std::function<void(GameObject& root)>;

class Templates {
 public:
  static void Register(std::string path, TemplateBuilder builder);
  static bool Contains(std::string_view path);
  // A new object built from the template under `parent` (keeping the template's local
  // values); none, with an error logged, for an unknown path.
  static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
};

}  // namespace Platform
