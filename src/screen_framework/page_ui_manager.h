#pragma once
// The registry of a scene's pages: registers the scene's pages by Type, shows one at a
// time and steps the one shown. Everything happens inside calls from its owner.
#include <vector>

#include "core/mono_cache.h"
#include "platform/handle.h"
#include "screen_framework/page_ui.h"
#include "screen_framework/screen_map.h"

namespace Client::Base::UI {

template <typename TYPE, typename PAGE_UI>
class PageUIManager : public MonoCache {
  static_assert(std::is_base_of_v<PageUI<TYPE>, PAGE_UI>);

 public:
  // The manager of this closed type created last; none once it is destroyed.
  inline static PageUIManager* instance = nullptr;

  // The pages to register, as the scene lists them.
  void SetTempPageUIList(std::vector<PAGE_UI*> pages) {
    temp_page_ui_list_.clear();
    for (PAGE_UI* page : pages) AddTempPageUI(page);
  }
  void AddTempPageUI(PAGE_UI* page) { temp_page_ui_list_.emplace_back(page); }

  // Registers the listed pages, then initialises each in registration order. Returns false
  // (logged) when two pages share a Type; then none is initialised.
  bool Init() {
    if (!page_ui_list_.Register(temp_page_ui_list_, "PageUIManager")) return false;
    page_ui_list_.ForEach([](PAGE_UI& page) { page.Init(); });
    return true;
  }

  // Tears every registered page down and forgets them. The shown page is not deactivated
  // and the previous and current references stay.
  void UnInit() {
    page_ui_list_.ForEach([](PAGE_UI& page) { page.UnInit(); });
    page_ui_list_.Clear();
  }

  void MoveFrame() {
    if (PAGE_UI* page = curr_page_ui_.get()) page->MoveFrame();
  }

  int GetCountOfPageUI() const { return static_cast<int>(page_ui_list_.size()); }

  PAGE_UI* GetPageUIByType(TYPE page_type) const { return page_ui_list_.Find(page_type); }
  template <typename T>
  T* GetPageUIByType(TYPE page_type) const { return dynamic_cast<T*>(GetPageUIByType(page_type)); }

  bool IsShowPageByType(TYPE page_type) const {
    const PAGE_UI* page = curr_page_ui_.get();
    return page && page->Type() == page_type;
  }

  // Hides the current page and shows the page of `page_type` with `listener`; showing the
  // current kind again re-activates it. An unregistered kind leaves no page shown.
  PAGE_UI* ShowPage(TYPE page_type, PageEventListener* listener) {
    PAGE_UI* previous = curr_page_ui_.get();
    if (previous) previous->Deactive();
    prev_page_ui_.Reset(previous);
    PAGE_UI* next = page_ui_list_.Find(page_type);
    curr_page_ui_.Reset(next);
    if (next) next->Active(listener);
    return curr_page_ui_.get();
  }
  template <typename T>
  T* ShowPage(TYPE page_type, PageEventListener* listener) {
    return dynamic_cast<T*>(ShowPage(page_type, listener));
  }

  // Deactivates the current page but keeps it as the current page (its MoveFrame still
  // runs, and the next ShowPage deactivates it again); clears the previous page.
  void HidePage() {
    if (PAGE_UI* page = curr_page_ui_.get()) page->Deactive();
    prev_page_ui_.Reset();
  }

  // Refreshes the registered page of that kind, shown or not.
  void RefreshPage(TYPE page_type) {
    if (PAGE_UI* page = page_ui_list_.Find(page_type)) page->Refresh();
  }

  PAGE_UI* prevPageUI() const { return prev_page_ui_.get(); }
  PAGE_UI* currPageUI() const { return curr_page_ui_.get(); }

  // Scene-editing flag; nothing reads it at run time.
  bool auto_setting_ = false;

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

 private:
  std::vector<Platform::Handle<PAGE_UI>> temp_page_ui_list_;
  ScreenMap<TYPE, PAGE_UI> page_ui_list_;
  Platform::Handle<PAGE_UI> prev_page_ui_;
  Platform::Handle<PAGE_UI> curr_page_ui_;
};

}  // namespace Client::Base::UI
