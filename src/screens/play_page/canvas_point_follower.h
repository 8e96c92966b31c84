#pragma once
// Keeps its object on the centre of another rectangle, in its own parent's coordinates.
// The flying coins fly in the root canvas's coordinates; the coin counter they fly to is
// pinned to a corner of the screen, so the point they aim at moves with the screen's shape.
#include "core/mono_cache.h"
#include "platform/handle.h"
#include "platform/ui/ui_rect.h"

namespace Client::UI {

class CanvasPointFollower : public Base::MonoCache {
 public:
  void SetTarget(Platform::UIRect* target) { target_.Reset(target); }
  Platform::UIRect* target() const { return target_.get(); }

  void Follow();
  void LateUpdate() override { Follow(); }

 private:
  Platform::Handle<Platform::UIRect> target_;
};

}  // namespace Client::UI
