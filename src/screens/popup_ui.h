#pragma once
// The game's popup base: every operation has an empty body; each popup overrides Type.
#include <functional>

#include "platform/input.h"
#include "screen_framework/popup_ui_base.h"
#include "screens/ui_types.h"

namespace Client::UI {

// Runs a popup's callback slot if it is filled. The call runs on a copy: an opener's
// callback may refill the slot it was called from.
template <typename... Args>
void RunSlot(const std::function<void(Args...)>& slot, Args... args) {
  if (auto callback = slot) callback(args...);
}

class PopupUI : public Base::UI::PopupUI<PopupUIType> {
 public:
  PopupUIType Type() const override { return PopupUIType::Pause; }
  void Init() override {}
  void UnInit() override {}
  void Active(const Base::Params&) override {}
  void Deactive() override {}
  void MoveFrame() override {}
  void Refresh() override {}
  // Esc while this is the topmost popup: what its close (or continue) button does.
  virtual void OnEscape() {}
  // Enter while this is the topmost popup: its one main button, if it has one.
  virtual void OnEnter() {}
  // Any other key while this is the topmost popup.
  virtual void OnKey(Platform::Key) {}
};

}  // namespace Client::UI
