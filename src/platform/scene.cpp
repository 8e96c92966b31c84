/*
 * Builds and removes scenes and templates from builder functions held in tables of the engine.
 * Asynchronous calls check the name and queue a request stamped with the current frame;
 * ProcessRequests later carries it out through Build or Unload, which LoadSceneNow and
 * UnloadAllNow reach directly. While a builder runs, building_ names the scene under construction.
 * Listeners are told through events after the list of loaded scenes has changed, and get handles
 * that are copies, so a handle can outlive its scene.
 */
#include "platform/scene.h"

#include <map>

#include "platform/engine.h"
#include "platform/format.h"
#include "platform/log.h"

namespace Platform {
namespace {

// The result points into the table and is no copy; null means the name is unknown.
const SceneBuilder* FindIn(const Engine::SceneBuilders& builders, std::string_view name) {
  const auto it = builders.find(name);
  return it == builders.end() ? nullptr : &it->second;
}

}  // namespace

// Registering a name again replaces its earlier builder.
void SceneRegistry::Register(std::string name, SceneBuilder builder) {
  Engine::Current().sceneBuilders()[std::move(name)] = std::move(builder);
}

const SceneBuilder* SceneRegistry::Find(std::string_view name) {
  return FindIn(Engine::Current().sceneBuilders(), name);
}

SceneLoader::~SceneLoader() = default;

SceneHandle SceneLoader::HandleOf(const SceneData* scene) {
  return scene ? SceneHandle{scene->id, scene->name} : SceneHandle{};
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  if (!FindIn(engine_.sceneBuilders(), name)) {
    Log::Error(Format("Scene '{0}' couldn't be loaded because it has not been registered", name));
    return nullptr;
  }
  auto operation = std::make_shared<AsyncOperation>();
  requests_.push_back({true, std::string(name), mode, operation, engine_.time().frameCount});
  return operation;
}

std::shared_ptr<AsyncOperation> SceneLoader::UnloadSceneAsync(std::string_view name) {
  bool found = false;
  // Only scenes loaded now count: one whose load is still queued is not found.
  for (const auto& scene : loaded_) found = found || scene->name == name;
  if (!found) {
    Log::Error(Format("Scene to unload is invalid: '{0}' is not loaded", name));
    return nullptr;
  }
  auto operation = std::make_shared<AsyncOperation>();
  requests_.push_back({false, std::string(name), LoadSceneMode::Additive, operation, engine_.time().frameCount});
  return operation;
}

void SceneLoader::ProcessRequests() {
  if (requests_.empty()) return;
  const auto frame = engine_.time().frameCount;
  std::vector<Request> due;
  std::vector<Request> later;
  // A request made in frame 7 is put back during frame 7 and carried out in frame 8. Due requests
  // move to their own list because builders and event listeners may queue new ones while the loop
  // below runs.
  for (auto& r : requests_) (r.frame < frame ? due : later).push_back(std::move(r));
  requests_ = std::move(later);
  for (auto& request : due) {
    if (request.load) {
      Build(request.name, request.mode);
    } else {
      for (const auto& scene : loaded_)
        if (scene->name == request.name) {
          Unload(scene.get());
          // Unload erases from loaded_, which ends the validity of this loop's iterator, so the
          // loop must not go on.
          break;
        }
    }
    request.operation->progress = 1;
    request.operation->isDone = true;
  }
}

bool SceneLoader::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
  if (!FindIn(engine_.sceneBuilders(), name)) {
    Log::Error(Format("Scene '{0}' couldn't be loaded because it has not been registered", name));
    return false;
  }
  return Build(std::string(name), mode);
}

bool SceneLoader::Build(const std::string& name, LoadSceneMode mode) {
  const SceneBuilder* builder = FindIn(engine_.sceneBuilders(), name);
  if (!builder) return false;
  // Copied before anything is unloaded, since the old scene's data is gone by the time the change
  // is reported.
  const SceneHandle old_active = HandleOf(active_);
  if (mode == LoadSceneMode::Single) {
    // The scenes on their way out are not made active one after another: the change is
    // reported once, from the old active scene to the new one.
    active_ = nullptr;
    while (!loaded_.empty()) Unload(loaded_.front().get());
  }
  // Ids start at 1, which leaves 0 for the invalid handle. The data sits on the heap, so pointers
  // to it survive growth of the list.
  loaded_.push_back(std::make_unique<SceneData>(SceneData{++next_id_, name}));
  SceneData* scene = loaded_.back().get();
  BuildObjects(scene, *builder);
  // An additive scene becomes active only when no other scene is.
  if (!active_) ChangeActive(scene, old_active);
  sceneLoaded.Raise(HandleOf(scene), mode);
  return true;
}

void SceneLoader::BuildObjects(SceneData* scene, const SceneBuilder& builder) {
  // The previous value is put back afterwards, so a scene built from inside another builder does
  // not take over the rest of the outer one.
  SceneData* const outer = building_;
  building_ = scene;
  engine_.Build([&] { builder(engine_); });
  building_ = outer;
}

void SceneLoader::Unload(SceneData* scene) {
  // The objects go first, while their scene is still listed as loaded.
  engine_.DestroySceneObjects(scene);
  const SceneHandle handle = HandleOf(scene);
  // Keeps the data alive until the function returns, although the list has let go of it.
  std::unique_ptr<SceneData> owned;
  for (auto it = loaded_.begin(); it != loaded_.end(); ++it)
    if (it->get() == scene) {
      owned = std::move(*it);
      loaded_.erase(it);
      break;
    }
  if (active_ == scene) {
    active_ = nullptr;
    // The longest-loaded remaining scene takes over, and this change is reported before the
    // unloading.
    if (!loaded_.empty()) ChangeActive(loaded_.front().get(), handle);
  }
  sceneUnloaded.Raise(handle);
}

void SceneLoader::UnloadAllNow() {
  while (!loaded_.empty()) Unload(loaded_.back().get());
}

void SceneLoader::ChangeActive(SceneData* scene, const SceneHandle& previous) {
  if (active_ == scene) return;
  active_ = scene;
  activeSceneChanged.Raise(previous, HandleOf(scene));
}

// Compares ids alone, so a stale or default handle matches no scene and gives false.
bool SceneLoader::SetActiveScene(const SceneHandle& handle) {
  for (const auto& scene : loaded_)
    if (scene->id == handle.id) {
      ChangeActive(scene.get(), HandleOf(active_));
      return true;
    }
  return false;
}

SceneHandle SceneLoader::GetActiveScene() const { return HandleOf(active_); }

SceneData* SceneLoader::ActiveSceneData() const { return active_; }

SceneHandle SceneLoader::GetSceneByName(std::string_view name) const {
  for (const auto& scene : loaded_)
    if (scene->name == name) return HandleOf(scene.get());
  return {};
}

SceneHandle SceneLoader::GetSceneAt(int index) const {
  if (index < 0 || index >= sceneCount()) return {};
  return HandleOf(loaded_[static_cast<size_t>(index)].get());
}

// Compares addresses without reading through the pointer, so a pointer to a scene already unloaded
// may be passed.
bool SceneLoader::IsLoaded(const SceneData* scene) const {
  for (const auto& s : loaded_)
    if (s.get() == scene) return true;
  return false;
}

// ---- templates

void Templates::Register(std::string path, TemplateBuilder builder) {
  Engine::Current().templateBuilders()[std::move(path)] = std::move(builder);
}

bool Templates::Contains(std::string_view path) { return Engine::Current().templateBuilders().count(path) > 0; }

GameObject* Templates::Instantiate(std::string_view path, GameObject* parent) {
  // The parent's engine builds it (the current one when there is no parent).
  Engine& engine = parent ? parent->engine() : Engine::Current();
  const auto& builders = engine.templateBuilders();
  const auto it = builders.find(path);
  if (it == builders.end()) {
    Log::Error(Format("The template '{0}' does not exist", path));
    return nullptr;
  }
  GameObject* root = nullptr;
  const auto slash = path.rfind('/');
  // The object is named after the last part of the path: "Prefabs/Brick_Normal" gives
  // "Brick_Normal", and a path without a slash is used whole.
  const std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  engine.Build([&] {
    root = &engine.CreateGameObject(name, parent);
    it->second(*root);
  });
  return root;
}

}  // namespace Platform
