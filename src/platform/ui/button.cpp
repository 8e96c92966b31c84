/*
 * Pointer clicks and scripted presses share one interactable check.
 */
#include "platform/ui/button.h"

namespace Platform {

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
  if (IsInteractable()) onClick.Raise();
}

}  // namespace Platform
