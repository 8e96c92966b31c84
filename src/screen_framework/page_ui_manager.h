#pragma once
// The registry of a scene's pages: registers the scene's pages by Type, shows one at a
// time and steps the one shown. Everything happens inside calls from its owner.
#include <vector>

#include "core/mono_cache.h"
#include "platform/handle.h"
#include "screen_framework/page_ui_base.h"
#include "screen_framework/screen_map.h"

namespace Client::Base::UI {

template <typename TYPE, typename PAGE_UI>
class PageUIManager : public MonoCache {
  static_assert(std::is_base_of_v<PageUI<TYPE>, PAGE_UI>);

 public:
  // The manager of this closed type created last; none once it is destroyed.
  inline static PageUIManager* instance = nullptr;

  // The pages to register, as the scene lists them.
  void SetTempPageUIList(std::vector<PAGE_UI*> pages) { pages_.SetTempList(std::move(pages)); }
  void AddTempPageUI(PAGE_UI* page) { pages_.AddTemp(page); }

  // Registers the listed pages, then initialises each in registration order. Returns false
  // (logged) when two pages share a Type; then none is initialised.
  bool Init() { return pages_.Init("PageUIManager"); }

  // Tears every registered page down and forgets them. The shown page is not deactivated
  // and the previous and current references stay.
  void UnInit() { pages_.UnInit(true); }

  void MoveFrame() { shown_.MoveFrame(); }

  int GetCountOfPageUI() const { return static_cast<int>(pages_.size()); }

  PAGE_UI* GetPageUIByType(TYPE page_type) const { return pages_.Find(page_type); }
  template <typename T>
  T* GetPageUIByType(TYPE page_type) const { return dynamic_cast<T*>(GetPageUIByType(page_type)); }

  bool IsShowPageByType(TYPE page_type) const { return shown_.IsShown(page_type); }

  // Hides the current page and shows the page of `page_type` with `listener`; showing the
  // current kind again re-activates it. An unregistered kind leaves no page shown.
  PAGE_UI* ShowPage(TYPE page_type, PageEventListener* listener) {
    return shown_.Show(pages_.Find(page_type), [listener](PAGE_UI& page) { page.Active(listener); });
  }
  template <typename T>
  T* ShowPage(TYPE page_type, PageEventListener* listener) {
    return dynamic_cast<T*>(ShowPage(page_type, listener));
  }

  // Deactivates the current page but keeps it as the current page (its MoveFrame still
  // runs, and the next ShowPage deactivates it again); clears the previous page.
  void HidePage() { shown_.Hide(); }

  // Refreshes the registered page of that kind, shown or not.
  void RefreshPage(TYPE page_type) {
    if (PAGE_UI* page = pages_.Find(page_type)) page->Refresh();
  }

  PAGE_UI* prevPageUI() const { return shown_.prev(); }
  PAGE_UI* currPageUI() const { return shown_.curr(); }

  // Scene-editing flag; nothing reads it at run time.
  bool auto_setting_ = false;

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

 private:
  ScreenRegistry<TYPE, PAGE_UI> pages_;
  ShownScreen<TYPE, PAGE_UI> shown_;
};

}  // namespace Client::Base::UI
