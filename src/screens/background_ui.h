#pragma once
// The game's background base and its one background.
#include "screen_framework/background_ui_base.h"
#include "screens/ui_types.h"

namespace Client::UI {

class BackgroundUI : public Base::UI::BackgroundUI<BackgroundUIType> {
 public:
  BackgroundUIType Type() const override { return BackgroundUIType::Game; }
  void Init() override {}
  void UnInit() override {}
  void Active() override {}
  void Deactive() override {}
  void MoveFrame() override {}
  void Refresh() override {}
  void ChangedOrientation(Platform::ScreenOrientation) override {}
};

// The backdrop behind the game's screens; shown and hidden as a whole.
class GameBackgroundUI : public BackgroundUI {
 public:
  BackgroundUIType Type() const override { return BackgroundUIType::Game; }
  void Active() override {
    SetActive(true);
    Refresh();
  }
  void Deactive() override { SetActive(false); }
};

}  // namespace Client::UI
