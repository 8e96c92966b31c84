#pragma once
// An on/off control (a checkbox or a switch). A click flips it; every change of isOn, by a
// click or by SetIsOn, raises onValueChanged with the new value, which is how the screens
// hear that a checkbox was unticked when a popup resets it. The graphic (a tick, the switch's
// on picture) is drawn only while it is on.
#include "platform/event.h"
#include "platform/handle.h"
#include "platform/ui/selectable.h"

namespace Platform {

class Toggle : public Selectable, public PointerClickHandler {
 public:
  Event<bool> onValueChanged;

  void Awake() override;

  bool isOn() const { return is_on_; }
  void SetIsOn(bool on);
  // Changes the value and the graphic without raising onValueChanged.
  void SetIsOnWithoutNotify(bool on);
  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* graphic);

  void OnPointerClick(const PointerEventData& event) override;

 private:
  void RefreshGraphic();

  bool is_on_ = false;
  Handle<Graphic> graphic_;
};

}  // namespace Platform
