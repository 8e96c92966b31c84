#pragma once
// Reports the pointer's press, release and click on its object (and the graphics under it)
// with the screen position, for areas that are not buttons: the play field's touch area, a
// text line that opens a document. The object needs a raycast-target graphic to be hit (a
// fully transparent image will do).
#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ui/pointer_events.h"

namespace Platform {

class PointerArea : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
 public:
  Event<Vec2> onPointerDown;
  Event<Vec2> onPointerUp;
  Event<Vec2> onPointerClick;

  void OnPointerDown(const PointerEventData& event) override { onPointerDown.Raise(event.position); }
  void OnPointerUp(const PointerEventData& event) override { onPointerUp.Raise(event.position); }
  void OnPointerClick(const PointerEventData& event) override { onPointerClick.Raise(event.position); }
};

}  // namespace Platform
