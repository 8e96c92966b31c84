/*
 * Holds one on/off value and enables its graphic to match; a click passes through SetIsOn, which
 * raises the event only on a real change.
 */
#include "platform/ui/toggle.h"

namespace Platform {

void Toggle::Awake() {
  Selectable::Awake();
  RefreshGraphic();
}

void Toggle::SetIsOn(bool on) {
  if (on == is_on_) return;
  // Value and graphic change first, so listeners find both up to date.
  SetIsOnWithoutNotify(on);
  onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  is_on_ = on;
  RefreshGraphic();
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  RefreshGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!is_on_);
}

void Toggle::RefreshGraphic() {
  if (Graphic* g = graphic_.get()) g->SetEnabled(is_on_);
}

}  // namespace Platform
