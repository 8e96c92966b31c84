#pragma once
// The options panel: sound effects, music, vibration and reduce motion, each an on/off row,
// a line on what vibration does on a computer, and a close button.
// The rows show the option record when the panel opens; a switch reports its new value to
// the panel, which passes it to the opener's slot (the opener changes the record).
#include <functional>

#include "core/mono_cache.h"
#include "platform/event.h"
#include "platform/handle.h"
#include "platform/translation.h"
#include "screens/popup_ui.h"

namespace Platform {
class GameObject;
class Toggle;
}  // namespace Platform

namespace Client::UI {

// One on/off row. The scene connects its switch to OnOptionToggle and the ready and toggle
// lists to whatever shows the switch position.
class Option_MenuItemUI : public Base::MonoCache {
 public:
  Platform::Event<> onReadyOn;
  Platform::Event<> onReadyOff;
  Platform::Event<> onToggleOn;
  Platform::Event<> onToggleOff;
  Platform::Event<bool> onChangeToggle;

  // Shows the stored value without reporting a change.
  void Init(bool on_off);
  void UnInit() {}
  void MoveFrame() {}
  // The switch was flipped by the player.
  void OnOptionToggle(bool toggle);
};

class Option_MenuUI : public Base::MonoCache {
 public:
  void SetRows(Option_MenuItemUI* sound, Option_MenuItemUI* vibration, Option_MenuItemUI* music = nullptr,
               Option_MenuItemUI* reduce_motion = nullptr);
  // The sound row from the effects option, the vibration row from the vibration option.
  void Init();
  void UnInit() {}
  void MoveFrmae() {}

  Option_MenuItemUI* soundUI() const { return sound_ui_.get(); }
  Option_MenuItemUI* vibrationUI() const { return vibration_ui_.get(); }
  Option_MenuItemUI* musicUI() const { return music_ui_.get(); }

 private:
  Platform::Handle<Option_MenuItemUI> sound_ui_;
  Platform::Handle<Option_MenuItemUI> vibration_ui_;
  Platform::Handle<Option_MenuItemUI> music_ui_;
  Platform::Handle<Option_MenuItemUI> reduce_motion_ui_;
};

class OptionPopupUI : public PopupUI {
 public:
  std::function<void(bool)> onSoundOnOff;
  std::function<void(bool)> onVibrationOnOff;
  // The music row (the record's bgm option).
  std::function<void(bool)> onMusicOnOff;
  // The reduce motion row: on turns the field's flash, shake and particles off.
  std::function<void(bool)> onReduceMotionOnOff;
  std::function<void()> onClose;

  // The panel wired as the game uses it, hidden until opened.
  static OptionPopupUI& Build(Platform::GameObject& parent);

  void SetMenu(Option_MenuUI* menu) { menu_ui_.Reset(menu); }
  Option_MenuUI* menuUI() const { return menu_ui_.get(); }

  PopupUIType Type() const override { return PopupUIType::Option; }
  void Init() override { Deactive(); }
  void Active(const Base::Params& param) override;
  void Deactive() override;

  void OnSoundOnOff(bool on_off) { RunSlot(onSoundOnOff, on_off); }
  void OnVibrationOnOff(bool on_off) { RunSlot(onVibrationOnOff, on_off); }
  void OnMusicOnOff(bool on_off) { RunSlot(onMusicOnOff, on_off); }
  void OnReduceMotionOnOff(bool on_off) { RunSlot(onReduceMotionOnOff, on_off); }

  static constexpr const char* kVibrationNote =
      Platform::TrMark("Vibration: a short shake of the window, or a controller's rumble.");
  void OnCloseClick() { RunSlot(onClose); }
  void OnEscape() override { OnCloseClick(); }
  void OnEnter() override { OnCloseClick(); }

 private:
  Platform::Handle<Option_MenuUI> menu_ui_;
};

}  // namespace Client::UI
