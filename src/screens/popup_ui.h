#pragma once
// The game's popup base: every operation has an empty body; each popup overrides Type.
#include "screen_framework/popup_ui.h"
#include "screens/ui_types.h"

namespace Client::UI {

class PopupUI : public Base::UI::PopupUI<PopupUIType> {
 public:
  PopupUIType Type() const override { return PopupUIType::Pause; }
  void Init() override {}
  void UnInit() override {}
  void Active(const Base::Params& param) override {}
  void Deactive() override {}
  void MoveFrame() override {}
  void Refresh() override {}
};

}  // namespace Client::UI
