/*
 * Keeps a scene's backgrounds by type and tracks which one is current. Two members share the work:
 * the registry finds a background by its type, and the shown-screen tracker switches between
 * backgrounds and remembers the previous one. Backgrounds are handed over first, then Init is
 * called, and after that they can be shown by type. Frame updates go through the tracker, not to
 * the whole registry.
 */
#pragma once
// The registry of a scene's backgrounds: like the page registry, one shown at a time, and
// it passes screen-orientation changes on to the shown one.
#include <functional>
#include <vector>

#include "core/mono_cache.h"
#include "platform/handle.h"
#include "screen_framework/background_ui_base.h"
#include "screen_framework/screen_map.h"

namespace Client::Base::UI {

template <typename TYPE, typename BACKGROUND_UI>
class BackgroundUIManager : public MonoCache {
  // The manager calls Active, Refresh and ChangedOrientation on its backgrounds, so a type outside
  // that base is refused at compile time.
  static_assert(std::is_base_of_v<BackgroundUI<TYPE>, BACKGROUND_UI>);

 public:
  // Each combination of template arguments has an instance pointer of its own.
  inline static BackgroundUIManager* instance = nullptr;

  void SetTempBackgroundUIList(std::vector<BACKGROUND_UI*> backgrounds) {
    backgrounds_.SetTempList(std::move(backgrounds));
  }
  void AddTempBackgroundUI(BACKGROUND_UI* background) { backgrounds_.AddTemp(background); }

  bool Init() { return backgrounds_.Init("BackgroundUIManager"); }
  void UnInit() { backgrounds_.UnInit(true); }
  void MoveFrame() { shown_.MoveFrame(); }

  int GetCountOfBackgroundUI() const { return static_cast<int>(backgrounds_.size()); }
  BACKGROUND_UI* GetBackgroundUIByType(TYPE background_type) const { return backgrounds_.Find(background_type); }
  template <typename T>
  T* GetBackgroundUIByType(TYPE background_type) const {
    // Null both when the type is not registered and when the background found is not a T.
    return dynamic_cast<T*>(GetBackgroundUIByType(background_type));
  }

  bool IsShowBackgroundByType(TYPE background_type) const { return shown_.IsShown(background_type); }

  BACKGROUND_UI* ShowBackground(TYPE background_type) {
    return shown_.Show(backgrounds_.Find(background_type), [](BACKGROUND_UI& background) { background.Active(); });
  }
  template <typename T>
  T* ShowBackground(TYPE background_type) {
    // The cast comes after the switch: with the wrong T the result is null, yet the background has
    // been shown.
    return dynamic_cast<T*>(ShowBackground(background_type));
  }

  // As HidePage: the current background is deactivated but stays current. `on_deactive`
  // is accepted for callers that pass one and is not called.
  void HideBackground([[maybe_unused]] const std::function<void()>& on_deactive = {}) { shown_.Hide(); }

  void RefreshBackgroundByType(TYPE background_type) {
    // Reaches any registered background, current or not, and does nothing for an unknown type.
    if (BACKGROUND_UI* background = backgrounds_.Find(background_type)) background->Refresh();
  }

  void Refresh() {
    // A hidden background stays current, so it is refreshed too. Before the first show there is
    // none and the call does nothing.
    if (BACKGROUND_UI* background = shown_.curr()) background->Refresh();
  }

  void ChangedOriendtation(Platform::ScreenOrientation orientation) {
    if (BACKGROUND_UI* background = shown_.curr()) background->ChangedOrientation(orientation);
  }

  BACKGROUND_UI* prevBackgroundUI() const { return shown_.prev(); }
  BACKGROUND_UI* currBackgroundUI() const { return shown_.curr(); }

  bool auto_setting_ = false;

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override {
    // If a newer manager has already taken the pointer in its Awake, destroying this one must not
    // clear it.
    if (instance == this) instance = nullptr;
  }

 private:
  ScreenRegistry<TYPE, BACKGROUND_UI> backgrounds_;
  ShownScreen<TYPE, BACKGROUND_UI> shown_;
};

}  // namespace Client::Base::UI
