#pragma once
// A full-screen page. At most one page of a registry shows at a time; the registry calls
// these in response to its owner, never on its own.
#include "core/mono_cache.h"
#include "screen_framework/page_event_listener.h"

namespace Client::Base::UI {

template <typename TYPE>
class PageUI : public MonoCache {
 public:
  using ScreenType = TYPE;

  // The page's key in its registry.
  virtual TYPE Type() const = 0;
  // Once, when the registry registers the page.
  virtual void Init() = 0;
  // Once, when the registry is torn down.
  virtual void UnInit() = 0;
  // The page is shown; `listener` (possibly none) receives its events until Deactive.
  virtual void Active(PageEventListener* listener) = 0;
  virtual void Deactive() = 0;
  // Once per frame while the page is the registry's current page.
  virtual void MoveFrame() = 0;
  // Redraw from the records.
  virtual void Refresh() = 0;
};

}  // namespace Client::Base::UI
