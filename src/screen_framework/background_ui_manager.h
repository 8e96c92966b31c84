#pragma once
// The registry of a scene's backgrounds: like the page registry, one shown at a time, and
// it passes screen-orientation changes on to the shown one.
#include <functional>
#include <vector>

#include "core/mono_cache.h"
#include "platform/handle.h"
#include "screen_framework/background_ui.h"
#include "screen_framework/screen_map.h"

namespace Client::Base::UI {

template <typename TYPE, typename BACKGROUND_UI>
class BackgroundUIManager : public MonoCache {
  static_assert(std::is_base_of_v<BackgroundUI<TYPE>, BACKGROUND_UI>);

 public:
  inline static BackgroundUIManager* instance = nullptr;

  void SetTempBackgroundUIList(std::vector<BACKGROUND_UI*> backgrounds) {
    temp_background_ui_list_.clear();
    for (BACKGROUND_UI* background : backgrounds) AddTempBackgroundUI(background);
  }
  void AddTempBackgroundUI(BACKGROUND_UI* background) { temp_background_ui_list_.emplace_back(background); }

  bool Init() {
    if (!backgroun_ui_list_.Register(temp_background_ui_list_, "BackgroundUIManager")) return false;
    backgroun_ui_list_.ForEach([](BACKGROUND_UI& background) { background.Init(); });
    return true;
  }

  void UnInit() {
    backgroun_ui_list_.ForEach([](BACKGROUND_UI& background) { background.UnInit(); });
    backgroun_ui_list_.Clear();
  }

  void MoveFrame() {
    if (BACKGROUND_UI* background = curr_background_ui_.get()) background->MoveFrame();
  }

  int GetCountOfBackgroundUI() const { return static_cast<int>(backgroun_ui_list_.size()); }
  BACKGROUND_UI* GetBackgroundUIByType(TYPE background_type) const { return backgroun_ui_list_.Find(background_type); }
  template <typename T>
  T* GetBackgroundUIByType(TYPE background_type) const {
    return dynamic_cast<T*>(GetBackgroundUIByType(background_type));
  }

  bool IsShowBackgroundByType(TYPE background_type) const {
    const BACKGROUND_UI* background = curr_background_ui_.get();
    return background && background->Type() == background_type;
  }

  BACKGROUND_UI* ShowBackground(TYPE background_type) {
    BACKGROUND_UI* previous = curr_background_ui_.get();
    if (previous) previous->Deactive();
    prev_background_ui_.Reset(previous);
    BACKGROUND_UI* next = backgroun_ui_list_.Find(background_type);
    curr_background_ui_.Reset(next);
    if (next) next->Active();
    return curr_background_ui_.get();
  }
  template <typename T>
  T* ShowBackground(TYPE background_type) {
    return dynamic_cast<T*>(ShowBackground(background_type));
  }

  // As HidePage: the current background is deactivated but stays current. `on_deactive`
  // is accepted for callers that pass one and is not called.
  void HideBackground([[maybe_unused]] const std::function<void()>& on_deactive = {}) {
    if (BACKGROUND_UI* background = curr_background_ui_.get()) background->Deactive();
    prev_background_ui_.Reset();
  }

  void RefreshBackgroundByType(TYPE background_type) {
    if (BACKGROUND_UI* background = backgroun_ui_list_.Find(background_type)) background->Refresh();
  }

  void Refresh() {
    if (BACKGROUND_UI* background = curr_background_ui_.get()) background->Refresh();
  }

  void ChangedOriendtation(Platform::ScreenOrientation orientation) {
    if (BACKGROUND_UI* background = curr_background_ui_.get()) background->ChangedOrientation(orientation);
  }

  BACKGROUND_UI* prevBackgroundUI() const { return prev_background_ui_.get(); }
  BACKGROUND_UI* currBackgroundUI() const { return curr_background_ui_.get(); }

  bool auto_setting_ = false;

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

 private:
  std::vector<Platform::Handle<BACKGROUND_UI>> temp_background_ui_list_;
  ScreenMap<TYPE, BACKGROUND_UI> backgroun_ui_list_;
  Platform::Handle<BACKGROUND_UI> prev_background_ui_;
  Platform::Handle<BACKGROUND_UI> curr_background_ui_;
};

}  // namespace Client::Base::UI
