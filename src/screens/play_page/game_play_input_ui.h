#pragma once
// The touch area over the play field: a press on it starts aiming, the release ends it.
// It needs a graphic that takes the pointer on its object (a transparent picture will do);
// the page's buttons lie above it and take their own presses first.
#include "core/mono_cache.h"
#include "platform/event.h"
#include "platform/ui/pointer_events.h"

namespace Client::UI {

class GamePlay_InputUI : public Base::MonoCache,
                         public Platform::PointerDownHandler,
                         public Platform::PointerUpHandler {
 public:
  Platform::Event<> onStartInput;
  Platform::Event<> onEndInput;

  void Init() {}
  void UnInit() {}
  void MoveFrame() {}

  void OnPointerDown(const Platform::PointerEventData&) override { onStartInput.Raise(); }
  void OnPointerUp(const Platform::PointerEventData&) override { onEndInput.Raise(); }
};

}  // namespace Client::UI
