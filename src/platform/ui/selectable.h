#pragma once
// Base of the controls the player presses (buttons, toggles): whether it can be used, and a
// colour tint on its target graphic that shows normal, pressed and unusable.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"

namespace Platform {

struct ColorBlock {
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // The graphic tinted by the state; the graphic on the same object unless one is set.
  Graphic* targetGraphic() const { return target_graphic_.get(); }
  void SetTargetGraphic(Graphic* graphic);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);

  bool isPressed() const { return pressed_; }
  // Active, enabled and interactable: what a press or click needs to count.
  bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

 private:
  void RefreshTint();

  bool interactable_ = true;
  bool pressed_ = false;
  Handle<Graphic> target_graphic_;
  ColorBlock colors_;
};

}  // namespace Platform
