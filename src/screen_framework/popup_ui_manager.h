#pragma once
// The registry of a scene's popups. Opening is immediate; closing is a request carried out
// at the registry's next MoveFrame, so a popup closed from its own button handler or its
// own MoveFrame is never torn down in the middle of the pass that runs it.
#include <algorithm>
#include <vector>

#include "core/mono_cache.h"
#include "core/params.h"
#include "platform/handle.h"
#include "screen_framework/popup_ui_base.h"
#include "screen_framework/screen_map.h"

namespace Client::Base::UI {

template <typename TYPE, typename POPUP_UI>
class PopupUIManager : public MonoCache {
  static_assert(std::is_base_of_v<PopupUI<TYPE>, POPUP_UI>);

 public:
  // The manager of this closed type created last; none once it is destroyed.
  inline static PopupUIManager* Instance = nullptr;

  void SetTempPopupUIList(std::vector<POPUP_UI*> popups) { popup_ui_list_.SetTempList(std::move(popups)); }
  void AddTempPopupUI(POPUP_UI* popup) { popup_ui_list_.AddTemp(popup); }

  // Registers the listed popups, then initialises each in registration order. Returns
  // false (logged) when two popups share a Type; then none is initialised.
  bool Init() { return popup_ui_list_.Init("PopupUIManager"); }

  // Tears every registered popup down. The registry, the open list and pending closes are
  // kept as they are.
  void UnInit() { popup_ui_list_.UnInit(false); }

  // Steps every open popup, oldest first, then carries out the closes requested since the
  // last pass, in request order.
  void MoveFrame() {
    // By index: a popup's MoveFrame may open another popup, which then gets its step too.
    for (std::size_t i = 0; i < opened_popup_ui_list_.size(); ++i)
      if (POPUP_UI* popup = opened_popup_ui_list_[i].get()) popup->MoveFrame();

    // Closes asked for by the Deactive calls below wait for the next pass.
    closing_.swap(close_popup_ui_list_);
    for (const auto& handle : closing_) {
      POPUP_UI* popup = handle.get();
      if (!popup) continue;
      popup->Deactive();
      const auto open = std::find(opened_popup_ui_list_.begin(), opened_popup_ui_list_.end(), popup);
      if (open != opened_popup_ui_list_.end()) opened_popup_ui_list_.erase(open);
    }
    closing_.clear();
    // A popup destroyed by its scene while open no longer counts as open.
    std::erase_if(opened_popup_ui_list_, [](const auto& handle) { return !handle; });
  }

  int GetCountOfPopupUI() const { return static_cast<int>(popup_ui_list_.size()); }
  POPUP_UI* GetPopupUIByType(TYPE type) const { return popup_ui_list_.Find(type); }
  template <typename T>
  T* GetPopupUIByType(TYPE type) const { return dynamic_cast<T*>(GetPopupUIByType(type)); }

  int GetCountOfOpenedPopupUI() const { return static_cast<int>(opened_popup_ui_list_.size()); }

  // The open popup at `index`, 0 being the one opened first; none out of range.
  POPUP_UI* GetOpenedPopupUIByIndex(int index) const {
    if (index < 0 || index >= GetCountOfOpenedPopupUI()) return nullptr;
    return opened_popup_ui_list_[static_cast<std::size_t>(index)].get();
  }

  // The open popup of that kind; one whose close is pending still counts as open.
  POPUP_UI* GetOpenedPopupUIByType(TYPE type) const {
    for (const auto& handle : opened_popup_ui_list_)
      if (POPUP_UI* popup = handle.get(); popup && popup->Type() == type) return popup;
    return nullptr;
  }
  bool IsOpenedPopupUIByType(TYPE type) const { return GetOpenedPopupUIByType(type) != nullptr; }

  // Opens the popup of that kind with `it` and returns it; a popup that is open already
  // (also one whose close is pending) is returned as it is, without the new parameters.
  // None for a kind that is not registered.
  POPUP_UI* OpenPopupUI(TYPE popup_type, const Params& it) {
    POPUP_UI* popup = popup_ui_list_.Find(popup_type);
    if (!popup) return nullptr;
    if (!IsOpen(popup)) {
      popup->Active(it);
      opened_popup_ui_list_.emplace_back(popup);
    }
    return popup;
  }
  template <typename T>
  T* OpenPopupUI(TYPE popup_type, const Params& it) {
    return dynamic_cast<T*>(OpenPopupUI(popup_type, it));
  }

  // Asks for the popup of that kind to be closed at the next MoveFrame; nothing when it is
  // not open. Asking twice deactivates it twice.
  void ClosePopupUI(TYPE popup_type) {
    POPUP_UI* popup = popup_ui_list_.Find(popup_type);
    if (popup && IsOpen(popup)) close_popup_ui_list_.emplace_back(popup);
  }

  // Closes every open popup at once, in opening order. Close requests made earlier are
  // still carried out at the next MoveFrame.
  void ClosePopupUIAll() {
    auto open = std::move(opened_popup_ui_list_);
    opened_popup_ui_list_.clear();
    for (const auto& handle : open)
      if (POPUP_UI* popup = handle.get()) popup->Deactive();
  }

  // Refreshes the open popup of that kind; a registered popup that is not open is left.
  void RefreshPopupUI(TYPE page_type) {
    if (POPUP_UI* popup = GetOpenedPopupUIByType(page_type)) popup->Refresh();
  }

  // Scene-editing flag; nothing reads it at run time.
  bool auto_settting_ = false;

 protected:
  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

 private:
  bool IsOpen(const POPUP_UI* popup) const {
    return std::any_of(opened_popup_ui_list_.begin(), opened_popup_ui_list_.end(),
                       [popup](const auto& handle) { return handle.get() == popup; });
  }

  ScreenRegistry<TYPE, POPUP_UI> popup_ui_list_;
  std::vector<Platform::Handle<POPUP_UI>> opened_popup_ui_list_;
  std::vector<Platform::Handle<POPUP_UI>> close_popup_ui_list_;
  std::vector<Platform::Handle<POPUP_UI>> closing_;  // the pass's share, kept for its capacity
};

}  // namespace Client::Base::UI
