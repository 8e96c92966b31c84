#pragma once
// The player aims and releases. While a press on the play page's input area lasts, the aim
// runs from the launch point towards the finger, accepted within 85 degrees of straight
// up (the zero aim otherwise); a release with an aim launches the volley, a release
// without one cancels. The aim left from the previous turn stands until the finger moves.
#include "core/mono_state.h"
#include "platform/handle.h"
#include "platform/math.h"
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
  // The widest accepted angle between the aim and straight up.
  static constexpr float kMaxAimAngleDegrees = 85.f;

  // The aim from `launch_pos` towards `target` in the field's plane: a unit vector within
  // kMaxAimAngleDegrees of straight up, else the zero vector.
  static Platform::Vec3 AimTowards(Platform::Vec3 launch_pos, Platform::Vec3 target);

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
