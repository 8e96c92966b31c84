#pragma once
// Keeps track of the loaded scenes and changes them on request: one main scene, loaded
// alone, and any number of sub scenes loaded additively on top of it. Sub scenes can be
// locked by name so that a change of sub scenes leaves them loaded. Loads and unloads run
// as routines on this component, one per scene, and the manager raises its own event when
// the whole batch has completed.
//
// Sub scenes are told apart by name only.
#include <string>
#include <string_view>
#include <vector>

#include "core/mono_cache.h"
#include "platform/event.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace Client::Base {

class SceneManager : public MonoCache {
 public:
  using SceneNameEvent = Platform::Event<const std::string&>;

  static SceneManager* instance() { return instance_.get(); }

  const std::string& prevMainSceneName() const { return prev_main_scene_.name; }
  const std::string& currMainSceneName() const { return curr_main_scene_.name; }
  const std::string& activedSceneName() const { return actived_scene_.name; }

  // Unlocks and unloads every sub scene, then loads `name` alone.
  void ChangeMainScene(std::string_view name);
  // Unloads every unlocked sub scene, then loads `names` as one batch.
  void ChangeSubScene(const std::vector<std::string>& names);
  // Loads `names` additively as one batch; all loads run at the same time.
  void LoadSubScene(const std::vector<std::string>& names);
  void UnloadSubScene(const std::vector<std::string>& names);
  void UnloadSubSceneAll();

  bool IsLockSubScene(std::string_view name) const;
  // The scene need not be loaded yet.
  void LockSubSceneByName(std::string_view name);
  void UnlockSubSceneByName(std::string_view name);
  void ClearLockSubScene() { lock_sub_scene_list_.clear(); }

  bool IsLoadedSubSceneByName(std::string_view name) const;
  int GetCountOfSubScene() const { return static_cast<int>(sub_scene_list_.size()); }
  // The empty string for an index outside the list.
  std::string GetSubSceneNameByIndex(int index) const;
  // The current main scene when it has that name, else the first loaded sub scene of it.
  bool ActiveSceneByName(std::string_view name);

  // Names of the current batches that have not completed yet, and the locked names.
  const std::vector<std::string>& loadingSubScenes() const { return loading_sub_scene_list_; }
  const std::vector<std::string>& unloadingSubScenes() const { return unloading_sub_scene_list_; }
  const std::vector<std::string>& lockedSubScenes() const { return lock_sub_scene_list_; }

  // A main scene has loaded.
  SceneNameEvent onChangedMainScene;
  // The last sub scene of a load batch has loaded (raised once per batch, with its name).
  SceneNameEvent onLoadedSubScene;
  // The last sub scene of an unload batch has unloaded.
  SceneNameEvent onUnloadedSubScene;
  SceneNameEvent onChangedActiveScene;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Platform::Routine DoChangeSubScene(std::vector<std::string> names);
  Platform::Routine DoLoadSceneAsync(std::string name, Platform::LoadSceneMode mode);
  Platform::Routine DoUnloadSubSceneAsync(std::string name);
  Platform::Routine DoChangeMainScene(std::string name);

  void OnSceneLoaded(Platform::SceneHandle scene, Platform::LoadSceneMode mode);
  void OnSceneUnloaded(Platform::SceneHandle scene);
  void OnActiveSceneChanged(Platform::SceneHandle previous, Platform::SceneHandle next);

  inline static Platform::Handle<SceneManager> instance_;

  Platform::SceneHandle prev_main_scene_;
  Platform::SceneHandle curr_main_scene_;
  std::vector<Platform::SceneHandle> sub_scene_list_;
  std::vector<std::string> lock_sub_scene_list_;
  Platform::SceneHandle actived_scene_;
  std::vector<std::string> loading_sub_scene_list_;
  std::vector<std::string> unloading_sub_scene_list_;
};

}  // namespace Client::Base
