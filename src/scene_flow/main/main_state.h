#pragma once
// What the two main states share: on entry they load their sub scene (with "UI" the first
// time), wait for the load, initialise the sub scene's entry object, and from then on step
// it and the screens every frame.
#include <string>

#include "core/mono_state.h"
#include "core/scene_manager.h"
#include "platform/expect.h"
#include "scene_flow/main/main_fsm_type.h"
#include "screens/ui_manager.h"

namespace Client::Scene::Main {

template <typename T>
class MainState : public Base::MonoState<T> {
 public:
  bool loaded() const { return loaded_; }

  void StateActive() override {}

  void StateEnter() override {
    auto* scenes = Base::SceneManager::instance();
    if (!scenes) return;
    loaded_token_ = scenes->onLoadedSubScene.Add([this](std::string name) { OnLoadedSubScene(std::move(name)); });
    unloaded_token_ = scenes->onUnloadedSubScene.Add([this](std::string name) { OnUnLoadedSubScene(std::move(name)); });
    if (scenes->IsLoadedSubSceneByName("UI")) {
      scenes->ChangeSubScene({SubSceneName()});
    } else {
      scenes->ChangeSubScene({"UI", SubSceneName()});
      scenes->LockSubSceneByName("UI");
    }
  }

  void StateMoveFrame() override {
    if (!loaded_) return;
    MoveEntry();
    VOLLEY_PRESENT(UI::UIManager::instance)->MoveFrame();  // "UI" loads with every batch and stays
  }

  // Raised once when the whole batch has loaded, whatever scene finished last.
  void OnLoadedSubScene(std::string) {
    if (auto* ui = VOLLEY_PRESENT(UI::UIManager::instance); !ui->isInited()) ui->Init();
    loaded_ = true;
    InitEntry();
  }
  void OnUnLoadedSubScene(std::string) {}

 protected:
  // The state's own sub scene ("Game" or "CI") and its entry object.
  virtual const char* SubSceneName() const = 0;
  virtual void InitEntry() = 0;
  virtual void MoveEntry() = 0;

  void Unsubscribe() {
    // Also left as the main scene comes down at quit, the scene manager perhaps first.
    if (auto* scenes = Base::SceneManager::instance()) {
      scenes->onLoadedSubScene.Remove(loaded_token_);
      scenes->onUnloadedSubScene.Remove(unloaded_token_);
    }
    loaded_token_ = unloaded_token_ = 0;
  }

  bool loaded_ = false;

 private:
  Platform::EventToken loaded_token_ = 0;
  Platform::EventToken unloaded_token_ = 0;
};

}  // namespace Client::Scene::Main
