#pragma once
// The player aims and releases. While a press on the play page's input area lasts, the aim
// runs from the launch point towards the finger, accepted within 85 degrees of straight
// up (the zero aim otherwise; play_field/aim.h); a release with an aim launches the volley, a release
// without one cancels. The aim left from the previous turn stands until the finger moves.
#include "core/mono_state.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "play_field/aim.h"
#include "rules/game_rule_type.h"

namespace Client::Object {
class Actor;
}
namespace Client::UI {
class GamePlayPageUI;
}

namespace Client::Rule {

class InputState : public Base::MonoState<InputState> {
 public:
  static constexpr float kMaxAimAngleDegrees = Object::kMaxAimAngleDegrees;
  static Platform::Vec3 AimTowards(Platform::Vec3 launch_pos, Platform::Vec3 target) {
    return Object::AimTowards(launch_pos, target);
  }

  int Type() const override { return static_cast<int>(GameRuleType::Input); }
  void StateActive() override {}
  void StateEnter() override;
  void StateLeave() override;
  void StateMoveFrame() override;

  bool isInputStart() const { return input_start_; }

  // The play page's press and release.
  void OnStartInput();
  void OnStopInput();

 private:
  Object::Actor* focus_actor_ = nullptr;
  Platform::Handle<UI::GamePlayPageUI> page_ui_;
  bool input_start_ = false;
};

}  // namespace Client::Rule
