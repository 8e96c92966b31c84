/*
 * Runs scene changes in two halves: a request fills a pending list and starts routines that ask
 * the platform's loader for the work, and the loader's notifications then take names off the list
 * and raise the manager's events. The routines that change scenes poll the unloading list once a
 * frame and go on when it is empty. Each pending list tracks one batch, since a new request
 * replaces its contents. Awake must have subscribed the handlers before a request is made, or the
 * lists would not drain.
 */
#include "core/scene_manager.h"

#include <algorithm>
#include <memory>

#include "platform/format.h"
#include "platform/log.h"

namespace Client::Base {
namespace {

constexpr std::string_view kEmptyNameList = "[Scene] Failed scene name is less than 0";

// Drops the first occurrence only: two pending scenes of one name finish one at a time.
void EraseFirst(std::vector<std::string>& list, std::string_view name) {
  const auto it = std::find(list.begin(), list.end(), name);
  if (it != list.end()) list.erase(it);
}

bool Contains(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

void SceneManager::Awake() {
  instance_.Reset(this);
  auto& scenes = engine().scenes();
  scenes.sceneLoaded.Add(this, &SceneManager::OnSceneLoaded);
  scenes.sceneUnloaded.Add(this, &SceneManager::OnSceneUnloaded);
  scenes.activeSceneChanged.Add(this, &SceneManager::OnActiveSceneChanged);
}

void SceneManager::OnDestroy() {
  // The loader's events hold this component's handlers; left in place they would be called on a
  // destroyed object.
  auto& scenes = engine().scenes();
  scenes.sceneLoaded.RemoveAllOf(this);
  scenes.sceneUnloaded.RemoveAllOf(this);
  scenes.activeSceneChanged.RemoveAllOf(this);
}

// ---- requests

void SceneManager::ChangeMainScene(std::string_view name) {
  if (name.empty()) {
    Platform::Log::Error("[Scene] Failed name is null or empty");
    return;
  }
  // Saved at the request, while curr_main_scene_ changes only in OnSceneLoaded; until then both
  // name the same scene.
  prev_main_scene_ = curr_main_scene_;
  // The routine outlives this call, so it gets a string of its own instead of the caller's view.
  StartCoroutine(DoChangeMainScene(std::string(name)));
}

void SceneManager::ChangeSubScene(const std::vector<std::string>& names) {
  if (names.empty()) {
    Platform::Log::Error(kEmptyNameList);
    return;
  }
  StartCoroutine(DoChangeSubScene(names));
}

void SceneManager::LoadSubScene(const std::vector<std::string>& names) {
  if (names.empty()) {
    Platform::Log::Error(kEmptyNameList);
    return;
  }
  // The list has to name the whole batch before the first routine starts. For {A, B}, A's
  // notification leaves B pending and B's then empties the list, which raises onLoadedSubScene
  // with B.
  loading_sub_scene_list_ = names;
  for (const std::string& name : names) StartCoroutine(DoLoadSceneAsync(name, Platform::LoadSceneMode::Additive));
}

void SceneManager::UnloadSubScene(const std::vector<std::string>& names) {
  if (names.empty()) {
    Platform::Log::Error(kEmptyNameList);
    return;
  }
  // Locks are not consulted here; UnloadSubSceneAll is the one that spares locked scenes.
  unloading_sub_scene_list_ = names;
  for (const std::string& name : names) StartCoroutine(DoUnloadSubSceneAsync(name));
}

void SceneManager::UnloadSubSceneAll() {
  if (sub_scene_list_.empty()) {
    // Not an error; whatever an earlier unload batch still waits for stays pending.
    Platform::Log::Info("[Scene] Sub scene is empty");
    return;
  }
  unloading_sub_scene_list_.clear();
  // With A, B and C loaded and B locked, A and C become pending. When all are locked the list
  // stays empty, so no routine starts and a caller waiting on the list goes on at once.
  for (const Platform::SceneHandle& scene : sub_scene_list_)
    if (!IsLockSubScene(scene.name)) unloading_sub_scene_list_.push_back(scene.name);
  // A copy: a notification could change the list while the routines start.
  const std::vector<std::string> names = unloading_sub_scene_list_;
  for (const std::string& name : names) StartCoroutine(DoUnloadSubSceneAsync(name));
}

// ---- routines

Platform::Routine SceneManager::DoChangeSubScene(std::vector<std::string> names) {
  UnloadSubSceneAll();
  while (!unloading_sub_scene_list_.empty()) co_await Platform::NextFrame{};
  LoadSubScene(names);
}

Platform::Routine SceneManager::DoLoadSceneAsync(std::string name, Platform::LoadSceneMode mode) {
  const std::shared_ptr<Platform::AsyncOperation> operation = engine().scenes().LoadSceneAsync(name, mode);
  // No operation: the loader has reported the unknown name, which stays pending.
  if (!operation) co_return;
  const auto done = [operation] { return operation->isDone; };
  co_await Platform::WaitUntil{done};
}

Platform::Routine SceneManager::DoUnloadSubSceneAsync(std::string name) {
  const std::shared_ptr<Platform::AsyncOperation> operation = engine().scenes().UnloadSceneAsync(name);
  if (!operation) co_return;
  const auto done = [operation] { return operation->isDone; };
  co_await Platform::WaitUntil{done};
}

Platform::Routine SceneManager::DoChangeMainScene(std::string name) {
  // Must come first, or UnloadSubSceneAll would skip the locked scenes. They have to be unloaded
  // before the Single load, because a main scene's notification leaves sub_scene_list_ as it is.
  ClearLockSubScene();
  UnloadSubSceneAll();
  while (!unloading_sub_scene_list_.empty()) co_await Platform::NextFrame{};
  co_await DoLoadSceneAsync(name, Platform::LoadSceneMode::Single);
}

// ---- locks and queries

bool SceneManager::IsLockSubScene(std::string_view name) const { return Contains(lock_sub_scene_list_, name); }

void SceneManager::LockSubSceneByName(std::string_view name) {
  // One entry per name, so a single unlock releases it however often it was locked.
  if (!IsLockSubScene(name)) lock_sub_scene_list_.emplace_back(name);
}

void SceneManager::UnlockSubSceneByName(std::string_view name) { EraseFirst(lock_sub_scene_list_, name); }

bool SceneManager::IsLoadedSubSceneByName(std::string_view name) const {
  return std::any_of(sub_scene_list_.begin(), sub_scene_list_.end(),
                     [name](const Platform::SceneHandle& scene) { return scene.name == name; });
}

std::string SceneManager::GetSubSceneNameByIndex(int index) const {
  // Indices follow the order of loading and shift when an earlier scene unloads.
  if (index < 0 || index >= GetCountOfSubScene()) return {};
  return sub_scene_list_[static_cast<std::size_t>(index)].name;
}

bool SceneManager::ActiveSceneByName(std::string_view name) {
  auto& scenes = engine().scenes();
  if (curr_main_scene_.valid() && curr_main_scene_.name == name) {
    scenes.SetActiveScene(curr_main_scene_);
    return true;
  }
  for (const Platform::SceneHandle& scene : sub_scene_list_)
    if (scene.name == name) {
      scenes.SetActiveScene(scene);
      return true;
    }
  Platform::Log::Warning(Platform::Format("[Scene] No loaded scene named {0}", name));
  return true;
}

// ---- notifications of the platform's loader

void SceneManager::OnSceneLoaded(Platform::SceneHandle scene, Platform::LoadSceneMode mode) {
  if (mode == Platform::LoadSceneMode::Single) {
    curr_main_scene_ = scene;
    onChangedMainScene.Raise(scene.name);
    return;
  }
  // In the list before the event, so a listener already finds the scene by name.
  sub_scene_list_.push_back(scene);
  EraseFirst(loading_sub_scene_list_, scene.name);
  if (loading_sub_scene_list_.empty()) onLoadedSubScene.Raise(scene.name);
}

void SceneManager::OnSceneUnloaded(Platform::SceneHandle scene) {
  std::erase(sub_scene_list_, scene);
  EraseFirst(unloading_sub_scene_list_, scene.name);
  if (unloading_sub_scene_list_.empty()) onUnloadedSubScene.Raise(scene.name);
}

void SceneManager::OnActiveSceneChanged(Platform::SceneHandle, Platform::SceneHandle next) {
  // Taken from the platform's notification, so it also follows activations not asked for through
  // ActiveSceneByName.
  actived_scene_ = next;
  onChangedActiveScene.Raise(next.name);
}

}  // namespace Client::Base
