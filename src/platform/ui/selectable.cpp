/*
 * Keeps two flags, interactable and pressed, and turns them into one tint on the target graphic:
 * each method that changes a flag, the colours or the graphic ends in RefreshTint, where disabled
 * wins over pressed and pressed over normal.
 */
#include "platform/ui/selectable.h"

namespace Platform {

void Selectable::Awake() {
  if (!target_graphic_) target_graphic_ = GetComponent<Graphic>();
  RefreshTint();
}

void Selectable::OnEnable() { RefreshTint(); }

void Selectable::OnDisable() {
  pressed_ = false;
  RefreshTint();
}

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
  RefreshTint();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // The outgoing graphic gets white back, because RefreshTint will no longer reach it and it would
  // keep its last state colour.
  if (Graphic* old = target_graphic_.get(); old && old != graphic) old->SetStateTint(Color::White());
  target_graphic_ = graphic;
  RefreshTint();
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  RefreshTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  RefreshTint();
}

void Selectable::RefreshTint() {
  Graphic* graphic = target_graphic_.get();
  if (!graphic) return;
  if (!interactable_)
    graphic->SetStateTint(colors_.disabledColor);
  else if (pressed_)
    graphic->SetStateTint(colors_.pressedColor);
  else
    graphic->SetStateTint(colors_.normalColor);
}

}  // namespace Platform
