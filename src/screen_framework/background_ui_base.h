#pragma once
// A full-screen backdrop, one at a time, that may follow the screen's orientation.
#include "core/mono_cache.h"
#include "platform/input.h"

namespace Client::Base::UI {

template <typename TYPE>
class BackgroundUI : public MonoCache {
 public:
  using ScreenType = TYPE;

  virtual TYPE Type() const = 0;
  virtual void Init() = 0;
  virtual void UnInit() = 0;
  virtual void Active() = 0;
  virtual void Deactive() = 0;
  virtual void MoveFrame() = 0;
  virtual void Refresh() = 0;
  virtual void ChangedOrientation(Platform::ScreenOrientation orientation) = 0;
};

}  // namespace Client::Base::UI
