#pragma once
// The game's page bases. PageUI gives every operation an empty body, so a page overrides
// only what it uses (and always Type). PageUIOf<LISTENER> adds the page's own listener:
// a page derives from PageUIOf<its listener interface> and calls PageUIOf::Active and
// PageUIOf::Deactive first from its own.
#include "platform/input.h"
#include "screen_framework/page_ui_base.h"
#include "screens/ui_types.h"

namespace Client::UI {

class PageUI : public Base::UI::PageUI<PageUIType> {
 public:
  PageUIType Type() const override { return PageUIType::Title; }
  void Init() override {}
  void UnInit() override {}
  void Active(Base::UI::PageEventListener*) override {}
  void Deactive() override {}
  void MoveFrame() override {}
  void Refresh() override {}
  // A key pressed while this page is shown and nothing above it takes keys.
  virtual void OnKey(Platform::Key) {}
};

template <typename LISTENER>
class PageUIOf : public PageUI {
  static_assert(std::is_base_of_v<Base::UI::PageEventListener, LISTENER>);

 public:
  // Keeps `listener` when it is a LISTENER; any other kind leaves the page without one.
  void Active(Base::UI::PageEventListener* listener) override { listener_ = dynamic_cast<LISTENER*>(listener); }
  void Deactive() override { listener_ = nullptr; }

  virtual LISTENER* listener() const { return listener_; }
  virtual void SetListener(LISTENER* listener) { listener_ = listener; }

 protected:
  LISTENER* listener_ = nullptr;
};

}  // namespace Client::UI
