#pragma once
// A panel over the page. Any number of different popups may be open at once, each once.
#include "core/mono_cache.h"
#include "core/params.h"

namespace Client::Base::UI {

template <typename TYPE>
class PopupUI : public MonoCache {
 public:
  using ScreenType = TYPE;

  virtual TYPE Type() const = 0;
  virtual void Init() = 0;
  virtual void UnInit() = 0;
  // The popup opens with what its opener passes (Params::empty() when nothing).
  virtual void Active(const Params& param) = 0;
  virtual void Deactive() = 0;
  // Once per frame while open, including the frame in which its close is carried out.
  virtual void MoveFrame() = 0;
  virtual void Refresh() = 0;
};

}  // namespace Client::Base::UI
