#pragma once
// A button: a press and release over it raise onClick once, while it is interactable.
#include "platform/event.h"
#include "platform/ui/selectable.h"

namespace Platform {

class Button : public Selectable, public PointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(const PointerEventData& event) override;
  // As if clicked (keyboard shortcuts, scripted input).
  void Press();
};

}  // namespace Platform
